'use strict';
// The beep of a refused key: a short square tone. Keys refused in a burst (a
// long paste, a key held down) sound once, not once each: a beep starts only
// when the last one has ended. body's data-beeps counts every refusal.
(function () {
  const page = window.volmiPage;
  const Length = 0.08;  // seconds
  let audio = null;
  let soundingUntil = 0;
  let beeps = 0;

  page.beep = function () {
    ++beeps;
    document.body.dataset.beeps = String(beeps);
    try {
      audio = audio || new (window.AudioContext || window.webkitAudioContext)();
      if (audio.currentTime < soundingUntil) return;
      const tone = audio.createOscillator();
      const volume = audio.createGain();
      tone.type = 'square';
      tone.frequency.value = 880;
      volume.gain.value = 0.05;
      tone.connect(volume).connect(audio.destination);
      tone.start();
      soundingUntil = audio.currentTime + Length;
      tone.stop(soundingUntil);
    } catch (error) {
      // No sound on this page: the key is refused all the same.
    }
  };
})();
