#!/usr/bin/env python3
"""fuzz/make-seeds.py: writes the seed inputs under fuzz/seeds/. The fuzzers
read their input through libFuzzer's FuzzedDataProvider, which takes strings
from the front and numbers from the back, so seeds are made here rather than
by hand. Without them fuzz_taskdisplay seldom guesses a task file whose first
line is exactly a known kind, and then never reaches the answer panels; the
report name seeds hold plain names and dates, and the inputs that once made
a name the file system would not take."""
import pathlib


class Input:
    """Builds bytes that FuzzedDataProvider reads back in the same order."""

    def __init__(self):
        self.front = bytearray()
        self.back = bytearray()  # in the order it is consumed, from the end

    def string(self, text):
        data = text.encode("utf-8") if isinstance(text, str) else text
        self.front += data.replace(b"\\", b"\\\\") + b"\\x"

    def byte_in(self, low, high, value):
        assert high - low < 256 and low <= value <= high
        self.back.append(value - low)

    def boolean(self, value):
        self.back.append(1 if value else 0)

    def bytes(self):
        return bytes(self.front) + bytes(reversed(self.back))


def task(kind, layout, key, heading="H"):
    return f"{kind}\r\n{layout}\r\n9\\p.jpg\r\n{key}\r\n9\\m.jpg\r\nT\r\nR\r\n{heading}\r\n"


# Events, as the fuzzer numbers them.
MOVE, SINGLE, MULTIPLE, GRID, KEY, ROW, TYPED, PROBE = 0, 2, 3, 4, 5, 6, 7, 8


def seed(listed, files, solved, events, answers=(), section=9, counters_unset=True):
    s = Input()
    s.byte_in(1, 40, listed)
    for text in files:
        s.string(text)
    s.byte_in(0, 10, section)
    for given, pattern in answers:
        s.boolean(True)
        s.string(given)
        s.string(pattern)
    if len(answers) < 40:
        s.boolean(False)
    s.boolean(counters_unset)
    s.string(solved)
    for event in events:
        kind, *args = event
        s.byte_in(0, 8, kind)
        if kind == MOVE:
            s.boolean(args[0])
        elif kind in (SINGLE, MULTIPLE):
            s.byte_in(1, 5, args[0])
        elif kind == GRID:
            s.byte_in(1, 5, args[0])
            s.byte_in(1, 5, args[1])
        elif kind in (KEY, TYPED):
            s.string(args[0])
        elif kind == ROW:
            s.boolean(args[0])
        elif kind == PROBE:
            s.byte_in(0, listed + 1, args[0])
    return s.bytes()


def report_name(section, surname, given, patronymic, today):
    s = Input()
    s.boolean(True)
    s.byte_in(1, 9, section)
    for text in (surname, given, patronymic, today):
        s.boolean(False)  # UTF-8, as typed
        s.string(text)
    return s.bytes()


def write(name, seeds):
    out = pathlib.Path(__file__).resolve().parent / "seeds" / name
    out.mkdir(parents=True, exist_ok=True)
    for file, data in seeds.items():
        (out / file).write_bytes(data)


def main():
    single = task("t", 4, "Б")
    multiple = task("f", 5, "А В Д")
    grid = task("s", 54, "А Б В Г ")
    typed = task("v", 0, "12")
    seeds = {
        "single-multiple-grid": seed(
            6, [single, multiple, grid], "010",
            [(SINGLE, 2), (SINGLE, 5), (KEY, "в"), (MOVE, True), (MOVE, True), (MULTIPLE, 1), (KEY, "3"),
             (MOVE, True), (GRID, 1, 2), (ROW, True), (KEY, "d"), (GRID, 5, 4), (MOVE, False), (PROBE, 0)]),
        "old-layouts": seed(
            3, [task("t", 5, "Д"), task("f", 7, "Б"), task("s", 6, "Д Д Д Д")], "",
            [(SINGLE, 5), (MOVE, True), (MULTIPLE, 5), (MULTIPLE, 5), (MOVE, True), (GRID, 2, 5), (ROW, False),
             (KEY, "l"), (MOVE, False), (MOVE, False), (PROBE, 4)],
            answers=[("Б", "0100000"), ("А   Д", "10001"), ("А", "1")]),
        "typed-and-corrections": seed(
            12, [typed, single, grid], "01",
            [(MOVE, True), (TYPED, "12"), (MOVE, True), (SINGLE, 1), (SINGLE, 2), (SINGLE, 3), (SINGLE, 4),
             (SINGLE, 1), (SINGLE, 2), (SINGLE, 3), (MOVE, True), (GRID, 1, 1), (GRID, 1, 2), (KEY, "Г")],
            section=5, counters_unset=False),
    }
    write("fuzz_taskdisplay", seeds)
    write("fuzz_reportname", {
        "plain": report_name(3, "Шевченко", "Тарас", "Григорович", "25.12.2026"),
        "slashed-date": report_name(9, "Іваненко", "Олена", "", "25/12/2026"),
        # A C1 control (U+0085, NEXT LINE) typed into the name.
        "c1-control-in-name": report_name(1, "Петренко\u0085", "Ігор", "", "25.12.2026"),
        # A date the labels could only show from a broken locale: longer than
        # any file name may be.
        "date-too-long": report_name(1, "Коваль", "", "", "1" * 300),
    })


if __name__ == "__main__":
    main()
