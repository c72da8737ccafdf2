# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the test and picture scripts: one way to say what failed.
# fail MESSAGE...: prints "FAIL: MESSAGE" (or "$fail_label: MESSAGE" on standard error, where the
# script names itself in fail_label) and ends the script with status 1. A script that goes on to
# its next case after a failure sets fail_counts=yes: then fail counts in failures instead, and the
# script ends with status 1 at its end when failures is not 0.
failures=0
fail() {
    if [ -n "${fail_label:-}" ]; then
        echo "$fail_label: $*" >&2
    else
        echo "FAIL: $*"
    fi
    failures=$((failures + 1))
    [ "${fail_counts:-}" = yes ] || exit 1
}
