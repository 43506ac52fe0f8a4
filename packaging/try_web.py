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
import threading
from pathlib import Path

# Chromium started as the browser tests start it.
sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "web"))
from page_lib import ChromiumPage, Failure, Keys  # noqa: E402

# Seconds for each state: generous on a loaded machine.
Deadline = float(os.environ.get("VOLMI_TRY_WEB_DEADLINE", "60"))


def walk(url):
    """The page at the URL, from its title to the greeting."""
    page = ChromiumPage(url)
    try:
        for number, text, keys in [(20, "Press enter/return to continue.", [Keys.ENTER]),
                                   (20, "Do you want and/or need instructions?", ["n"]),
                                   (3, "HELLO I AM VOLMI.  WHO AM I TALKING TO?", ["Ann", Keys.ENTER]),
                                   (2, "HELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?", [])]:
            page.wait_for("row %d to read %r" % (number, text),
                          lambda screen, number=number, text=text: screen[number - 1][0].rstrip() == text, Deadline)
            # Keys go where the page keeps its focus, as a person types them.
            if keys:
                page.keys(*keys)
        errors = [entry["message"] for entry in page.console_errors()]
        if errors:
            sys.exit("try_web.py: the console logged errors at %s:\n%s" % (url, "\n".join(errors)))
        print("the site at %s: title, offer, name question and greeting" % url)
    except Failure as failure:
        sys.exit("try_web.py: %s" % failure)
    finally:
        page.close()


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
