#!/usr/bin/env bash
# The development server reads no request body over its 1 MiB cap: such a request is
# refused with 413, while a request of ordinary size is still read and judged (400 for a
# body that is not a request record).
source "$(dirname "$0")/lib/prelude.sh"
python3 - "$BUILD/tools/devserver" <<'PY' || fail "see above"
import socket, subprocess, sys, urllib.error, urllib.request
s = socket.socket()
s.bind(("127.0.0.1", 0))
port = s.getsockname()[1]
s.close()
server = subprocess.Popen([sys.argv[1], "--port", str(port), "--max-seconds", "60"], stdout=subprocess.PIPE, text=True)
try:
    banner = server.stdout.readline()
    if "devserver: http://127.0.0.1" not in banner:
        sys.exit(f"FAIL: the server did not start: {banner!r}")
    def status(body):
        # Not a form: the HTTP library's own small cap holds for form bodies only.
        req = urllib.request.Request(f"http://127.0.0.1:{port}/tile", data=body, method="POST",
                                     headers={"Content-Type": "application/octet-stream"})
        try:
            return urllib.request.urlopen(req, timeout=30).status
        except urllib.error.HTTPError as e:
            return e.code
    small, large = status(b"x" * 100), status(b"x" * (2 << 20))
    if small != 400:
        sys.exit(f"FAIL: a small body that is no request record got {small}, not 400")
    if large != 413:
        sys.exit(f"FAIL: a 2 MiB body got {large}, not 413")
finally:
    server.kill()
    server.wait()
PY
echo "devserver limits: ok"
