"""Times the native trapezoid_sums in a pseudo-terminal, from the Enter after n to the question
that follows the two sums on the screen, as the browser benchmark does in the page.

    native-trapezoid.py PROGRAM N REPEATS    prints one time in milliseconds per line
"""
import fcntl
import os
import pty
import select
import struct
import sys
import termios
import time


def read_until(fd, marker, deadline=20.0):
    seen = b""
    end = time.monotonic() + deadline
    while marker not in seen:
        left = end - time.monotonic()
        if left <= 0:
            sys.exit(f"timed out waiting for {marker!r}; saw {seen[-300:]!r}")
        ready, _, _ = select.select([fd], [], [], left)
        if ready:
            seen += os.read(fd, 65536)
    return seen


def main():
    program, n, repeats = sys.argv[1], sys.argv[2], int(sys.argv[3])
    pid, fd = pty.fork()
    if pid == 0:
        os.environ["TERM"] = "xterm"
        os.execv(program, [program])
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    prompt = "Teilintervalle n = ".encode()
    question = "(j/n)".encode()
    read_until(fd, prompt)
    for i in range(repeats):
        time.sleep(0.05)  # let the terminal settle, so that the clock starts at the Enter
        os.write(fd, n.encode())
        read_until(fd, n.encode())
        start = time.perf_counter()
        os.write(fd, b"\r")
        read_until(fd, question)
        print(f"{(time.perf_counter() - start) * 1000:.3f}", flush=True)
        os.write(fd, b"j")
        read_until(fd, prompt)
    os.write(fd, b"\x1c")  # the break key ends the program
    os.waitpid(pid, 0)


if __name__ == "__main__":
    main()
