"""Opens the browser site's index.html in headless Chromium, from the disk
(file://) and then from a plain static web server on this machine (http://),
and walks it from the title to the greeting each time: the title's last
line, Enter, n for no instructions, a name, and the greeting for it. Fails
on a state not reached within the deadline, or on an error in the console.
usage: /usr/bin/python3 try_web.py SITE_FOLDER"""
import functools
import http.server
import os
import sys
import tempfile
import threading
import time
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

# Seconds for each state: generous on a loaded machine.
Deadline = float(os.environ.get("VOLMI_TRY_WEB_DEADLINE", "60"))
RowText = "return Array.from(document.querySelectorAll('#screen > .row')).map((row) => row.textContent);"


def wait_for_row(driver, number, text):
    end = time.monotonic() + Deadline
    rows = []
    while time.monotonic() < end:
        rows = driver.execute_script(RowText) or []
        if len(rows) >= number and rows[number - 1].rstrip() == text:
            return
        time.sleep(0.1)
    shown = "\n".join(row.rstrip() for row in rows) or "(no screen)"
    sys.exit("try_web.py: row %d never read %r; the page shows:\n%s" % (number, text, shown))


def walk(page):
    """The page at the URL, from its title to the greeting."""
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    profile = tempfile.TemporaryDirectory(prefix="volmi-try-web-")
    for flag in ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile.name,
                 "--window-size=1000,640"]:
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium refuses to run as root with its sandbox
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    try:
        driver.get(page)
        wait_for_row(driver, 20, "Press enter/return to continue.")
        # Keys go where the page keeps its focus, as a person types them.
        ActionChains(driver).send_keys(Keys.ENTER).perform()
        wait_for_row(driver, 20, "Do you want and/or need instructions?")
        ActionChains(driver).send_keys("n").perform()
        wait_for_row(driver, 3, "HELLO I AM VOLMI.  WHO AM I TALKING TO?")
        ActionChains(driver).send_keys("Ann", Keys.ENTER).perform()
        wait_for_row(driver, 2, "HELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?")
        errors = [entry["message"] for entry in driver.get_log("browser") if entry["level"] == "SEVERE"]
        if errors:
            sys.exit("try_web.py: the console logged errors at %s:\n%s" % (page, "\n".join(errors)))
        print("the site at %s: title, offer, name question and greeting" % page)
    finally:
        driver.quit()
        profile.cleanup()


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def main():
    site = Path(sys.argv[1]).resolve()
    walk((site / "index.html").as_uri())
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                             functools.partial(QuietHandler, directory=str(site)))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    try:
        walk("http://127.0.0.1:%d/index.html" % server.server_address[1])
    finally:
        server.shutdown()


if __name__ == "__main__":
    main()
