#!/usr/bin/python3
"""Serves the files of a folder over HTTP on 127.0.0.1 only, as `python3 -m http.server` does (a missing file
answers 404), except that a file NAME.status beside NAME makes NAME answer with the status it holds instead: a
journey writes 500 there to make a feed's server fail, and removes it to mend it.

    /usr/bin/python3 -u feed_server.py FOLDER

Prints "Serving HTTP on 127.0.0.1 port PORT" once it listens on a free port.
"""
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    def do_GET(self):
        try:
            with open(self.translate_path(self.path) + ".status", encoding="ascii") as status:
                code = int(status.read().strip())
        except (OSError, ValueError):
            super().do_GET()
            return
        self.send_error(code)


def main():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=sys.argv[1]))
    print(f"Serving HTTP on 127.0.0.1 port {server.server_address[1]}", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
