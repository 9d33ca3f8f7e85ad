#!/bin/sh
# Prints a free UDP port of this machine: one the kernel hands out for a moment, else one picked from a
# quiet range.
python3 -c 'import socket; s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])' 2>/dev/null ||
    echo $((30000 + $$ % 20000))
