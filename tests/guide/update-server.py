#!/usr/bin/env python3
"""A local stand-in for the download page in the update check's tests.

Serves the files of FOLDER on 127.0.0.1 with http.server, on a port the system picks, and
writes that port to FOLDER/port once it listens. A request under /silent/ gets no answer at all
(the connection is held open). The server stops when FOLDER/stop appears, and after two minutes
in any case, so a test that dies never leaves it behind.
"""
import functools
import http.server
import os
import sys
import threading
import time

LIFETIME_S = 120


class Handler(http.server.SimpleHTTPRequestHandler):
    def do_GET(self):
        if self.path.startswith("/silent/"):
            stop = os.path.join(self.directory, "stop")
            end = time.monotonic() + LIFETIME_S
            while not os.path.exists(stop) and time.monotonic() < end:
                time.sleep(0.1)
            return
        super().do_GET()

    def log_message(self, format, *args):
        pass


def main():
    folder = sys.argv[1]
    handler = functools.partial(Handler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    server.daemon_threads = True
    port_file = os.path.join(folder, "port")
    with open(port_file + ".tmp", "w") as out:
        out.write(str(server.server_address[1]))
    os.replace(port_file + ".tmp", port_file)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    end = time.monotonic() + LIFETIME_S
    while not os.path.exists(os.path.join(folder, "stop")) and time.monotonic() < end:
        time.sleep(0.1)
    server.shutdown()


if __name__ == "__main__":
    main()
