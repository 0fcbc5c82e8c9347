#!/bin/sh
# Runs a test program where no pseudo-terminal can be had: in a mount namespace of its own, with
# an empty /dev/pts, as in a build chroot without devpts. Its tests that need a pseudo-terminal
# must then be skipped, each with the reason, and the program must still pass. Needs root (or
# user namespaces) for the mount namespace; without them the check is skipped (exit 77).
#   pty_less_run.sh TEST-PROGRAM GTEST-FILTER
set -u
program=$1
filter=$2
# The namespace's /dev/pts is made private before the empty one covers it, so that nothing of
# this reaches the machine's own mounts (also in a chroot, whose root is no mount point and
# cannot be made private as a whole).
if ! unshare --mount --propagation unchanged sh -c 'mount --make-private /dev/pts' 2>/dev/null; then
  echo "no private mount namespace with /dev/pts can be made here: nothing to check"
  exit 77
fi
output=$(unshare --mount --propagation unchanged sh -c \
  'mount --make-private /dev/pts && mount -t tmpfs none /dev/pts && exec "$0" --gtest_filter="$1"' \
  "$program" "$filter" 2>&1)
status=$?
printf '%s\n' "$output"
[ "$status" -eq 0 ] || { echo "FAILED: the test program ended with $status"; exit 1; }
# gtest names each skipped test twice: where it ends, with its time, and in the summary.
skipped=$(printf '%s\n' "$output" | grep -c '^\[  SKIPPED \] .* ([0-9]* ms)$')
reasons=$(printf '%s\n' "$output" | grep -c 'no pseudo-terminal can be had here (openpty: ')
ran=$(printf '%s\n' "$output" | sed -n 's/^\[==========\] \([0-9]*\) tests\{0,1\} from .* ran\..*/\1/p')
# Every test of the filter needs a pseudo-terminal: each is skipped, with its reason.
if [ "$skipped" -eq 0 ] || [ "$skipped" -ne "$ran" ] || [ "$reasons" -lt "$ran" ]; then
  echo "FAILED: $ran tests ran, $skipped skipped, $reasons reasons given"
  exit 1
fi
echo "all $ran tests skipped, each with its reason"
