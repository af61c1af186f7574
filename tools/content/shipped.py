"""The ids that have shipped, frozen: an id keeps its answer and pictures for good, because a
player's stored level order holds copies of its entries and names the pictures by id."""

from pathlib import Path

HEADER = "# id\tpoolId\tsolution\tpictures\tstatus"


def signature(entry) -> str:
    """What an id stands for: the answer and the four drawings, in order."""
    return entry.answer + " " + " ".join(f"{p.art}:{p.drawing}" for p in entry.pictures)


def read(path: Path) -> dict:
    """ids: every id ever shipped; by_signature: signature -> (id, pool) of the listed ones;
    rows: id -> (pool, signature, status)."""
    frozen = {"ids": set(), "by_signature": {}, "rows": {}}
    if not path.exists():
        return frozen
    for line in path.read_text(encoding="utf-8").splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        pid, pool, answer, pictures, status = line.split("\t")
        sig = f"{answer} {pictures}"
        frozen["ids"].add(int(pid))
        frozen["rows"][int(pid)] = (int(pool), sig, status)
        if status == "shipped":
            frozen["by_signature"][sig] = (int(pid), int(pool))
    return frozen


def write(path: Path, frozen: dict, rows: list) -> None:
    """Every id shipped now or before; one no longer listed stays, retired, so it is never reused."""
    current = {pid: (pool, signature(e)) for pid, pool, e in rows}
    lines = [HEADER, "# Written by tools/content/build_content.py; an id here never changes meaning."]
    for pid in sorted(set(current) | set(frozen["rows"])):
        pool, sig = current.get(pid, frozen["rows"].get(pid, (0, ""))[:2])
        answer, pictures = sig.split(" ", 1)
        lines.append("\t".join([str(pid), str(pool), answer, pictures, "shipped" if pid in current else "retired"]))
    path.write_text("\n".join(lines) + "\n", encoding="utf-8")
