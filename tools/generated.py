"""What every content generator does with its output: write the files, or with --check
write nothing and list the ones that differ from what it would write (the suite runs
each generator so, to keep the generated content in step with its generator)."""

import sys


def write_or_check(outputs, root, argv=None):
    """`outputs` maps each file's Path to its text (or bytes, for a picture); returns the
    process's exit status."""
    check = "--check" in (sys.argv[1:] if argv is None else argv)
    stale = []
    for path, text in outputs.items():
        binary = isinstance(text, bytes)
        if check:
            if not path.exists() or (path.read_bytes() if binary else path.read_text()) != text:
                stale.append(path)
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        if binary:
            path.write_bytes(text)
        else:
            path.write_text(text)
    if stale:
        print("stale:", *[str(p.relative_to(root)) for p in stale], sep="\n  ")
        return 1
    return 0
