"""The write-or-check step every content generator ends with."""
import sys


def write_or_check(files, root):
    """Writes each path's text, or with --check on the command line lists the
    stale ones; returns the exit code."""
    check = "--check" in sys.argv[1:]
    stale = []
    for path, text in files.items():
        if check:
            if not path.exists() or path.read_text() != text:
                stale.append(path)
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)
    if stale:
        print("stale:", *[str(p.relative_to(root)) for p in stale], sep="\n  ")
        return 1
    return 0
