#!/usr/bin/python3
"""Refuses a deployment file that still holds the example's placeholders, for release builds.

Usage: tools/deployment_check.py FILE [--for-testing]

A placeholder is a value holding the word "example" (in any case): the example file's ids and
keys carry it, and its addresses are on example.com, a name reserved for examples. Each setting
that still holds one is named, and the exit status is 1. --for-testing lets the file pass (a
build for tests and for trying the game on this machine), saying what it let through.
"""

import re
import sys

PLACEHOLDER = re.compile("example", re.IGNORECASE)


def placeholder_keys(text):
    """The settings of a deployment file whose values are still the example's placeholders."""
    keys = []
    for line in text.splitlines():
        stripped = line.strip()
        if not stripped or stripped.startswith(("#", ";", "[")) or "=" not in stripped:
            continue
        key, _, value = stripped.partition("=")
        if PLACEHOLDER.search(value):
            keys.append(key.strip())
    return keys


def refusal(path, keys):
    """The message for a release whose file still holds placeholders."""
    return (f"{path} still holds the example's placeholders in {', '.join(keys)}: fill them in "
            "(the README's \"Deployment settings\" says how), or build for testing "
            "(--for-testing)")


def check(path, for_testing):
    """Exits with the refusal when the file holds placeholders and this is a release."""
    try:
        with open(path, encoding="utf-8-sig") as f:
            keys = placeholder_keys(f.read())
    except (OSError, UnicodeDecodeError) as error:
        sys.exit(f"deployment_check.py: {path}: {error}")
    if not keys:
        return
    if for_testing:
        print(f"deployment_check.py: a build for testing: {len(keys)} settings hold the example's"
              " placeholders", file=sys.stderr)
        return
    sys.exit(f"deployment_check.py: {refusal(path, keys)}")


def main(argv):
    args = [a for a in argv[1:] if a != "--for-testing"]
    if len(args) != 1:
        sys.exit(__doc__.strip().split("\n\n")[1])
    check(args[0], "--for-testing" in argv[1:])


if __name__ == "__main__":
    main(sys.argv)
