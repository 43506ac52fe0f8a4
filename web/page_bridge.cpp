#include "web/page_bridge.h"

#include <emscripten.h>

// The page's side lives in Module.page, set up by page.js before the module
// loads. Every call but the key wait returns at once.

EM_JS(void, volmi_page_draw_row, (int row, const char* html),
      { Module.page.drawRow(row, UTF8ToString(html)); });
EM_JS(int, volmi_page_take_key, (), { return Module.page.takeKey(); });
// The one place the program waits: the program's stack is unwound (ASYNCIFY)
// until the promise of the next key event resolves.
EM_ASYNC_JS(int, volmi_page_wait_key, (), { return await Module.page.nextKey(); });
EM_JS(void, volmi_page_discard_keys, (), { Module.page.discardKeys(); });
EM_JS(void, volmi_page_beep, (), { Module.page.beep(); });
EM_JS(void, volmi_page_speak, (const char* text), { Module.page.speak(UTF8ToString(text)); });
EM_JS(void, volmi_page_show_line, (const char* text, int cursor),
      { Module.page.showLine(UTF8ToString(text), cursor); });
EM_JS(void, volmi_page_reset_transcript, (), { Module.page.resetTranscript(); });
EM_JS(int, volmi_page_append_transcript, (const char* data, int size),
      { return Module.page.appendTranscript(HEAPU8.slice(data, data + size)) ? 1 : 0; });
EM_JS(void, volmi_page_local_date_time, (int* fields), {
    const now = new Date();
    const values = [
        now.getFullYear(), now.getMonth() + 1, now.getDate(), now.getHours(), now.getMinutes(),
        now.getSeconds()
    ];
    for (let i = 0; i < 6; ++i) HEAP32[(fields >> 2) + i] = values[i];
});

namespace volmi::page {

void drawRow(int row, const char* html) { volmi_page_draw_row(row, html); }
int takeKey() { return volmi_page_take_key(); }
int waitKey() { return volmi_page_wait_key(); }
void discardKeys() { volmi_page_discard_keys(); }
void beep() { volmi_page_beep(); }
void speak(const char* text) { volmi_page_speak(text); }
void showLine(const char* text, int cursor) { volmi_page_show_line(text, cursor); }
void resetTranscript() { volmi_page_reset_transcript(); }
bool appendTranscript(const char* data, std::size_t size) {
    return volmi_page_append_transcript(data, static_cast<int>(size)) != 0;
}
void localDateTime(int fields[6]) { volmi_page_local_date_time(fields); }

}  // namespace volmi::page
