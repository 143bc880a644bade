#!/usr/bin/env python3
"""Writes the shipped practice content into data/:

  Gesamt.tkt            the built-in bar collection (a graded curriculum)
  NN ... .RHL           the lessons named in UebungsListe.Lst
  UebungsListe.Lst      the list of those lessons (UTF-8 with byte-order mark)
  DemoLektion_I.RHL, DemoLektion_II.RHL, Demo_Takt.tkt, Demo_Pattern.drm
  New.rhla, Last5.rhla, Search.rhla   the list lessons
  *.drm                 the drum patterns that lesson steps name

Run by hand from the repository root:  python3 tools/make_content.py
The output is committed; the build does not run this script. With --check it writes nothing and
tells whether data/ holds what it would write.

Bars are written in a small rhythm language, one string per staff:

  w h q e s        whole, half, quarter, eighth, sixteenth (96, 48, 24, 12, 6 ticks)
  dw dh dq de ds   the dotted values (144, 72, 36, 18, 9)
  3h 3q 3e 3s      triplet values (32, 16, 8, 4)
  r<value>         a rest of that value, e.g. rq, re, r3e
  ~<value>         a note tied from the note before it (same pitch)
  |                the middle of a double bar (checked, not written)

A two-staff bar gives the right hand (upper staff) and the left hand (lower
staff) separated by ";".  Pitches (staff lines 0..5 = C D E F G A) are made
by a small melody maker seeded with the bar number, so every run writes the
same files.
"""

import math
import os
import random
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
DATA = os.path.join(ROOT, "data")

# ----------------------------------------------------------------------------------------------
# Rhythm language
# ----------------------------------------------------------------------------------------------

VALUES = {
    "w": 96, "h": 48, "q": 24, "e": 12, "s": 6,
    "dw": 144, "dh": 72, "dq": 36, "de": 18, "ds": 9,
    "3h": 32, "3q": 16, "3e": 8, "3s": 4,
}
TRIPLET_LENGTHS = {4, 8, 16, 32, 64}
# Lengths the notation can draw: notes up to an eighth (and the dotted eighth) are beamed or
# flagged, longer ones get their own picture; a rest of 9 ticks has no picture.
DRAWABLE_NOTES = {4, 6, 8, 9, 12, 16, 18, 24, 32, 36, 48, 64, 72, 96, 144}
DRAWABLE_RESTS = {4, 6, 8, 12, 16, 18, 24, 32, 36, 48, 64, 72, 96, 144}
REST_LINE = 4          # rests keep a staff line as well; the grid ignores it
UPPER, LOWER = 1, 2


class Note:
    __slots__ = ("pos", "kind", "length", "line", "tie", "staff")

    def __init__(self, pos, kind, length, tie, staff):
        self.pos, self.kind, self.length, self.tie, self.staff = pos, kind, length, tie, staff
        self.line = REST_LINE

    def text(self):
        return "Note=%d|%d|%d|%d|%d|%d" % (self.pos, self.kind, self.length, self.line,
                                           self.tie, self.staff)


def parse_staff(text, staff, bar_ticks, double):
    """Turns one staff of the rhythm language into notes; checks the middle marks."""
    notes, pos = [], 0
    for token in text.split():
        if token == "|":
            if not double or pos * 2 != bar_ticks:
                raise ValueError("middle mark at tick %d in %r" % (pos, text))
            continue
        tie = 0
        if token.startswith("~"):
            tie, token = 1, token[1:]
        kind = 1
        if token.startswith("r"):
            kind, token = 2, token[1:]
        if token not in VALUES:
            raise ValueError("unknown value %r in %r" % (token, text))
        length = VALUES[token]
        notes.append(Note(pos, kind, length, tie, staff))
        pos += length
    if pos != bar_ticks:
        raise ValueError("staff %r holds %d ticks, the bar %d" % (text, pos, bar_ticks))
    return notes


# ----------------------------------------------------------------------------------------------
# Melodies: staff lines 0..5 sound C D E F G A (the right hand an octave higher)
# ----------------------------------------------------------------------------------------------

CHORD_TONES = (0, 2, 4)


def right_hand_melody(count, rng):
    line = rng.choice((2, 4, 4, 0))
    lines = [line]
    for _ in range(count - 1):
        step = rng.choices((-1, 1, 0, -2, 2), weights=(30, 30, 10, 15, 15))[0]
        nxt = line + step
        if nxt < 0 or nxt > 5:
            nxt = line - step
        line = max(0, min(5, nxt))
        lines.append(line)
    if lines[-1] not in CHORD_TONES:          # end on a tone of the home chord
        lines[-1] -= 1
    return lines


def left_hand_bass(count, rng):
    lines = [0]
    for _ in range(count - 1):
        lines.append(rng.choice((0, 4, 4, 3, 2)))
    if count > 1:
        lines[-1] = rng.choice((0, 4))
    return lines


def give_pitches(notes, maker, rng, single_line=None):
    """Sets the staff line of every note; a tied note keeps the line of the note it continues."""
    attacks = [n for n in notes if n.kind == 1 and not n.tie]
    lines = [single_line] * len(attacks) if single_line is not None else maker(len(attacks), rng)
    it = iter(lines)
    previous = None
    for n in notes:
        if n.kind == 2:
            n.line = REST_LINE
        elif n.tie:
            n.line = previous.line
        else:
            n.line = next(it)
        if n.kind == 1:
            previous = n


# ----------------------------------------------------------------------------------------------
# Difficulty weights ("Gewicht="), the same rule as the bar editor's header
# ----------------------------------------------------------------------------------------------

def value_group(length):
    if length in (4, 6, 9):
        return "s"
    if length in (8, 12, 18):
        return "e"
    if length in (16, 24, 36):
        return "q"
    return None


def group_class(counts):
    eighth, quarter, sixteenth = counts["e"] > 0, counts["q"] > 0, counts["s"] > 0
    base = {(False, False): 1, (False, True): 3, (True, False): 4, (True, True): 7}[(eighth, quarter)]
    with_sixteenth = {1: 5, 3: 9, 4: 10, 7: 13}
    return with_sixteenth[base] if sixteenth else base


def weights(notes, metre_factor=6):
    n = a = j = s = r = 0
    note_groups = {"s": 0, "e": 0, "q": 0, None: 0}
    rest_groups = {"s": 0, "e": 0, "q": 0, None: 0}
    for nt in notes:
        p, length = nt.pos, nt.length
        n += 1
        if nt.tie == 1:
            a += 3
        if p % length != 0:
            a += 2
        note_groups[value_group(length)] += 1
        if length in (9, 18, 36):
            a += 1
        elif length in (8, 16, 32):
            j += 2
        if nt.kind == 2:
            r += 1
            rest_groups[value_group(length)] += 1
            if p % length != 0:
                s += 2
            if (p // length) % 2 == 0:
                s += 1
    d = group_class(note_groups)
    w1 = int(3 * math.sqrt(metre_factor * (min(n, 10) + 5) * d))
    b = min(s, 6) + 3
    m = group_class(rest_groups)
    w2 = int(4 * math.sqrt(min(r, 4) * b * m))
    return w1, w2, 10 * min(j, 10), 10 * min(a, 10)


# ----------------------------------------------------------------------------------------------
# Checks that every bar can be read, drawn and played as written
# ----------------------------------------------------------------------------------------------

def check_ties(notes, where):
    previous = None
    for n in notes:
        if n.tie:
            if n.kind != 1 or previous is None or previous.kind != 1 or previous.tie:
                raise ValueError("%s: a tie needs an untied note right before it" % where)
            if previous.pos + previous.length != n.pos:
                raise ValueError("%s: tied notes must touch" % where)
        previous = n


def check_drawable(notes, where):
    for n in notes:
        allowed = DRAWABLE_NOTES if n.kind == 1 else DRAWABLE_RESTS
        if n.length not in allowed:
            raise ValueError("%s: length %d cannot be drawn" % (where, n.length))


def check_middle(notes, bar_ticks, where):
    half = bar_ticks // 2
    for n in notes:
        if n.pos < half < n.pos + n.length:
            raise ValueError("%s: a value crosses the middle of the double bar" % where)


def tied_lengths(notes):
    """The lengths the notation works with once ties are joined: a tied note adds its length to
    the note before it and keeps none itself (in a chain, each to the one before)."""
    lengths = {n.pos: n.length for n in notes}
    previous = None
    for n in notes:
        if n.kind != 1:
            continue
        if n.tie and previous is not None:
            lengths[previous.pos] += lengths[n.pos]
            lengths[n.pos] = 0
        previous = n
    return lengths


def check_triplets(notes, bar_ticks, where):
    """Every triplet value sits in a group that the bracket builder closes, and the group holds
    triplet values only: the builder works on the lengths with ties joined, so a tie into a
    triplet note, or one that makes a triplet note's length a plain value, leaves a bracket
    missing or drawn over more than its group."""
    length_at = tied_lengths(notes)
    covered = set()
    i = 0
    while i <= bar_ticks:
        length = length_at.get(i, 0)
        if length in TRIPLET_LENGTHS and i % (3 * length // 2) == 0:
            end = None
            for k in range(i + 1, bar_ticks + 1):
                lk = length_at.get(k, 0)
                if lk == 0:
                    continue
                if (k + lk) % (3 * lk // 2) == 0:
                    end = k
                    break
            if end is not None:
                members = [p for p in length_at if i <= p <= end and length_at[p]]
                if any(length_at[p] not in TRIPLET_LENGTHS for p in members):
                    raise ValueError("%s: the triplet bracket at tick %d reaches over plain values"
                                     % (where, i))
                covered.update(members)
                i = end + 2
                continue
        i += 1
    for n in notes:
        if n.length in TRIPLET_LENGTHS and length_at[n.pos] and n.pos not in covered:
            raise ValueError("%s: triplet at tick %d is not in a complete group" % (where, n.pos))


def check_beams(notes, bar_ticks, unit, where):
    """A beam group holds at most nine notes."""
    by_pos = {n.pos: n for n in notes}

    def beamable(n):
        return n is not None and n.kind == 1 and (n.length <= 12 or n.length == 18)

    i = 0
    while i <= bar_ticks:
        if beamable(by_pos.get(i)):
            members, j = 1, i + 1
            while j <= bar_ticks:
                if j % unit == unit - 1:
                    break
                n = by_pos.get(j)
                length = n.length if n else 0
                if length > 15 and length != 18:
                    break
                if length == 0:
                    j += 1
                    continue
                if n.kind != 1:
                    break
                members += 1
                j += 1
            if members > 9:
                raise ValueError("%s: beam group of %d notes" % (where, members))
            i = j + 1
        else:
            i += 1


def beat_of(denominator):
    """Ticks of a beat: the quarter in x/4, the dotted quarter in the eighth-note metres."""
    return 24 if denominator == 4 else 36


def middles(denominator, numerator, double):
    """Where a bar of four beats has its middle, which a teacher keeps visible: 4/4 and 12/8,
    and each half of a two-bar line of 4/4."""
    if denominator == 4 and numerator == 4 and not double:
        return [48]
    if denominator == 4 and numerator == 8 and double:
        return [48, 144]
    if denominator == 8 and numerator == 12 and not double:
        return [72]
    return []


def hides_middle(notes, denominator, numerator, double):
    """A note that begins between the beats and lasts over the middle of the bar: the middle
    beat has no note of its own (a syncopation). Triplet values are left aside."""
    beat = beat_of(denominator)
    return any(n.kind == 1 and n.length not in TRIPLET_LENGTHS and n.pos % beat
               and n.pos < m < n.pos + n.length
               for n in notes for m in middles(denominator, numerator, double))


def check_rests(notes, denominator, numerator, double, where):
    """Rests as a teacher writes them: a rest never covers the middle of the bar (only a whole
    rest fills a whole half), a rest that begins between the beats ends at the next beat, and
    two rests that one rest writes are one rest."""
    beat = beat_of(denominator)
    ticks = numerator * 96 // denominator
    half = ticks // 2 if double else ticks
    for n in notes:
        if n.kind != 2 or n.length in TRIPLET_LENGTHS:
            continue
        whole = n.pos % half == 0 and n.length == half
        for m in middles(denominator, numerator, double):
            if n.pos < m < n.pos + n.length and not whole:
                raise ValueError("%s: the rest at tick %d covers the middle of the bar"
                                 % (where, n.pos))
        if n.pos % beat and (n.pos // beat + 1) * beat < n.pos + n.length:
            raise ValueError("%s: the rest at tick %d lasts over the next beat" % (where, n.pos))
    for a, b in zip(notes, notes[1:]):
        if a.kind != 2 or b.kind != 2 or a.length != b.length or a.length in TRIPLET_LENGTHS:
            continue
        if one_rest_writes(a.pos, 2 * a.length, beat, half, denominator):
            raise ValueError("%s: the rests at ticks %d and %d are one rest"
                             % (where, a.pos, b.pos))


def one_rest_writes(pos, length, beat, half, denominator):
    """Whether one rest conventionally stands for the time from pos of the given length, which
    two equal rests fill: within one beat (two eighth rests, two sixteenth rests), the half of a
    bar of four beats (two quarter rests on 1-2 or 3-4), or a whole bar or half of a two-bar
    line (two half rests, two quarter rests in 2/4)."""
    if pos % length:
        return False
    if length <= beat and pos // beat == (pos + length - 1) // beat:
        return True
    if length == half:
        return True
    beats = half // beat if denominator == 4 else 0
    return beats == 4 and length == 2 * beat


# ----------------------------------------------------------------------------------------------
# Bars
# ----------------------------------------------------------------------------------------------

class Bar:
    def __init__(self, number, text, denominator=4, numerator=4, double=0, unit=24, tempo=60,
                 single_line=None):
        self.number = number
        self.denominator, self.numerator, self.double = denominator, numerator, double
        self.unit, self.tempo = unit, tempo
        self.ticks = numerator * 96 // denominator
        if self.ticks > 192:
            raise ValueError("bar %d is longer than 192 ticks" % number)
        self.hides_middle = False
        parts = [p.strip() for p in text.split(";")]
        self.two_staves = 1 if len(parts) == 2 else 0
        rng = random.Random(number * 7919)
        self.notes = []
        for staff, part in zip((UPPER, LOWER), parts):
            notes = parse_staff(part, staff, self.ticks, double)
            where = "bar %d staff %d" % (number, staff)
            check_ties(notes, where)
            check_drawable(notes, where)
            check_triplets(notes, self.ticks, where)
            check_beams(notes, self.ticks, unit, where)
            if double:
                check_middle(notes, self.ticks, where)
            check_rests(notes, denominator, numerator, double, where)
            if hides_middle(notes, denominator, numerator, double):
                self.hides_middle = True
            maker = right_hand_melody if staff == UPPER else left_hand_bass
            give_pitches(notes, maker, rng, single_line)
            self.notes.extend(notes)

    def metre_text(self):
        return "%d|%d|%d" % (self.denominator, self.double, self.numerator)

    def lines(self):
        w = weights(self.notes)
        out = ["Format=zq-tb-v01",
               "Metrum=" + self.metre_text(),
               "Raster=%d|%d|%d" % (self.unit, self.tempo, self.two_staves),
               "Gewicht=%d|%d|%d|%d" % w]
        out.extend(n.text() for n in self.notes)
        return out

    def has(self, length=None, kind=None):
        return any((length is None or n.length == length) and (kind is None or n.kind == kind)
                   for n in self.notes)


# ----------------------------------------------------------------------------------------------
# The collection: a graded curriculum
# ----------------------------------------------------------------------------------------------

M44 = {}
D44 = dict(numerator=8, double=1)                       # two bars of 4/4 written as one
M34 = dict(numerator=3)
D34 = dict(numerator=6, double=1)
M24 = dict(numerator=2)
D24 = dict(numerator=4, double=1)
M54 = dict(numerator=5)
M68 = dict(denominator=8, numerator=6, unit=36)
D68 = dict(denominator=8, numerator=12, double=1, unit=36)
M128 = dict(denominator=8, numerator=12, unit=36)
B48 = dict(unit=48)                                     # eighths beamed in fours


class Group:
    """A run of bars with one subject; each entry is a staff text or (text, settings)."""

    def __init__(self, key, first, tempo, entries, syncopated=False):
        self.key, self.first, self.tempo = key, first, tempo
        self.bars = []
        for offset, entry in enumerate(entries):
            text, settings = (entry, {}) if isinstance(entry, str) else entry
            options = dict(tempo=tempo)
            options.update(settings)
            bar = Bar(first + offset, text, **options)
            # The middle of a bar of four beats stays visible, except where syncopation is the
            # subject and the lesson says so.
            if bar.hides_middle and not syncopated:
                raise ValueError("bar %d hides the middle of the bar" % bar.number)
            self.bars.append(bar)

    @property
    def numbers(self):
        return [b.number for b in self.bars]


T3 = "3e 3e 3e"            # eighth triplets on one beat
Q3 = "3q 3q 3q"            # quarter triplets over two beats
SW = "3q 3e"               # a swung pair of eighths: triplet quarter and triplet eighth

GROUPS = [
    # Quarter, half and whole notes in 4/4: the six bars these three values make, then the same
    # figures with one beat left out by a quarter rest.
    Group("basic", 1, 60, [
        "q q q q", "h h", "w", "q q h", "h q q", "q h q", "q q q rq", "rq q q q",
        "q rq q q", "q q rq q", "h q rq", "h rq q", "q rq h", "rq q h", "q h rq", "rq h q",
    ]),
    # The same values in two-bar lines (two 4/4 bars as one line).
    Group("double", 17, 66, [(t, D44) for t in [
        "q q q q | w", "h h | h h", "q q h | q q h", "h q q | w", "q q q q | h h",
        "q h q | w", "h h | q q h", "q q h | h q q", "w | q q q q", "h q q | q h q",
        "q q q q | q q h", "q h q | h h", "h h | q q q q", "q q h | w",
    ]]),
    # Quarter, half and whole rests.
    Group("rests", 31, 63, [
        "q q q rq", "q rq q rq", "h q rq", "rq q q q", "q q rh", "h rh", "rh h", "q rq h",
        "rq q h", "q rq rq q", "h rq q", "rq q q rq", "rq q rq q", "q h rq", "rh q q",
        ("w | rw", D44), ("q rq q rq | h rh", D44), ("rq q q q | w", D44),
        ("h rq q | q q rh", D44), ("rw | q q h", D44),
    ]),
    # Eighth notes.
    Group("eighths", 51, 72, [
        ("e e e e e e e e", B48), "q q e e q", "e e q e e q", "q e e q e e",
        ("e e e e h", B48), ("h e e e e", B48), "e e q h", "q q e e e e", ("e e e e q q", B48),
        "q e e h", "h q e e", "e e q q q", "q q q e e", "e e h q", "q e e e e q",
        ("e e e e e e q", B48), "q e e e e e e", "h e e q", "e e q e e e e", "e e e e q e e",
        ("e e e e q q | e e e e h", D44), ("q e e q e e | w", D44),
        ("e e q e e q | e e e e h", D44), ("h e e e e | q e e h", D44),
        ("e e e e e e e e | q q h", D44),
    ]),
    # Eighth rests and notes between the beats.
    Group("offbeats", 76, 66, [
        "e re e re e re e re", "q re e q re e", "re e re e re e re e", "q q re e q",
        "e e re e h", "re e q re e q", "q re e re e q", "e re re e q q", "h re e e e",
        "q e e re e q", "re e e e q q", "e e re e e e re e", "q re e q rq", "re e re e h",
        "e re q e re q",
        ("q re e q re e | h rh", D44), ("re e re e q q | re e e e h", D44),
        ("e e re e q rq | e re e re h", D44), ("q q re e re e | q re e h", D44),
        ("re e q re e q | w", D44),
    ]),
    # Dotted half and dotted quarter.
    Group("dotted", 96, 69, [
        "dh q", "q dh", "dq e q q", "q dq e q", "dq e h", "h dq e", "dq e dq e", "q q dq e",
        "dq e q e e", "e e dq e q", "dh e e", "dq e e e q", "rq dq e q", "dq e rq q", "dh rq",
        ("dq e dq e | dh q", D44), ("q dq e q | dq e h", D44), ("dq e q q | dh rq", D44),
        ("h dq e | w", D44), ("dq e dq e | dq e h", D44),
    ]),
    # Ties across the beat and across the middle of the bar.
    Group("ties", 116, 66, [
        "q ~q q q", "h ~q q", "q q ~q q", "q ~e e q q", "q q ~e e q", "h ~e e q",
        "e e ~e e q q", "q e e ~e e q", "q e e ~q q", "h ~h", "q q ~h", "e e q ~q q",
        "e e ~h q", "q ~e e e e q", "h ~q e e",
        ("q q q q | ~h h", D44), ("h h | ~q q h", D44), ("q q h | ~q q q q", D44),
        ("e e q h | ~h h", D44), ("q ~e e q q | q q ~h", D44),
    ]),
    # 3/4 time.
    Group("waltz", 136, 88, [(t, M34) if "|" not in t else (t, D34) for t in [
        "q q q", "h q", "q h", "dh", "e e q q", "q e e q", "q q e e", "h e e", "dq e q",
        "q rq q", "rq q q", "h rq", "e e e e q", "e e e e e e", "q dq e", "dq e e e",
        "e e h", "q q rq",
        "q q q | dh", "h q | h q", "q e e q | dh", "dq e q | h rq", "h q | ~q h",
        "e e e e q | q h", "rq q q | dh",
    ]]),
    # 2/4 time.
    Group("march", 161, 92, [(t, M24) if "|" not in t else (t, D24) for t in [
        "q q", "h", "e e q", "q e e", "e e e e", "q rq", "dq e", "e re q", "re e q", "rq e e",
        "q q | h", "e e q | e e q", "dq e | q q", "e e e e | h", "q e e | q rq",
        "e e q | dq e", "q rq | e e q", "dq e | e e q", "e e e e | e e q", "q e e | h",
    ]]),
    # Sixteenth notes.
    Group("sixteenths", 181, 60, [
        "s s s s q q q", "q s s s s q q", "q q s s s s q", "q q q s s s s",
        "s s s s s s s s h", "e s s e s s h", "e s s q e s s q", "s s e q s s e q",
        "q e s s h", "h s s e q", "e e s s s s q q", "s s s s e e h",
        "e s s e s s e s s e s s", "s s e s s e s s e s s e",
        "s s s s s s s s s s s s s s s s", "q e s s q s s e", "e s s s s e q q",
        "s s s s q s s s s q", "h e s s s s s s",
        ("q s s s s q q | e s s e s s h", D44), ("s s e s s e q q | s s s s s s s s h", D44),
        ("e s s q s s e q | q q h", D44), ("s s s s e e q q | e s s e e h", D44),
        ("e e s s s s e s s s s e | w", D44), ("s s s s s s s s e e e e | q s s s s h", D44),
    ]),
    # Dotted eighth and sixteenth, the snap, sixteenth rests.
    Group("figures", 206, 58, [
        "de s de s h", "q de s q de s", "de s q de s q", "s de s de h", "s e s q s e s q",
        "q s e s h", "de s e e de s q", "rs s s s q rs s s s q", "e rs s e rs s h",
        "re s s q re s s q", "s s re s s re h", "de s s s s s q q", "s e s de s q q",
        "q de s s de q", "de s de s de s de s", "s de s de s de s de", "de s s s s s h",
        "rs s s s rs s s s h", "e s s de s s e s q",
        ("de s de s q q | de s q h", D44), ("s e s q s e s q | s de q h", D44),
        ("rs s s s e s s q q | de s de s h", D44), ("q de s s de s de | w", D44),
        ("s s re s s re e e q | rs s s s q h", D44), ("de s s e s e s s s s e | w", D44),
    ]),
    # Syncopation.
    Group("syncopation", 231, 76, [
        "e q e q q", "q e q e q", "e q e e q e", "e q e h", "q q e q e", "e q q q e",
        "e e ~e e e e ~e e", "q e q q e", "e q e ~q q", "dq dq q", "dq dq e e",
        "e e e q e e e", "q e q e e e", "re q e q q", "e q e re q e", "dq q dq",
        "e q e e e q", "q e q e ~q", "re e re e e q e", "re q e re q e",
        ("dq dq q | dq dq q", D44), ("e q e q q | e q e h", D44),
        ("q e q e q | e q q q e", D44), ("e q e e q e | ~q q h", D44),
        ("dq dq e e | q e q e q", D44),
    ], syncopated=True),
    # Eighth triplets and the swing figure.
    Group("triplets", 256, 63, [
        T3 + " q q q", "q " + T3 + " q q", "q q " + T3 + " q", "q q q " + T3,
        T3 + " " + T3 + " h", T3 + " q " + T3 + " q", "q " + T3 + " " + T3 + " q",
        " ".join([T3] * 4), T3 + " e e " + T3 + " e e", "e e " + T3 + " e e " + T3,
        "h " + T3 + " " + T3, T3 + " h q", "3e r3e 3e q q q", "r3e 3e 3e q r3e 3e 3e q",
        "3q 3e 3q 3e h", "3q 3e 3q 3e 3q 3e 3q 3e", "3e 3q 3e 3q q q",
        T3 + " 3q 3e " + T3 + " 3q 3e", "e e " + T3 + " q " + T3, T3 + " s s s s " + T3 + " q",
        (" ".join([T3] * 4) + " | " + T3 + " q h", D44),
        ("q " + T3 + " q " + T3 + " | 3q 3e 3q 3e h", D44),
        (T3 + " e e " + T3 + " e e | " + T3 + " " + T3 + " h", D44),
        ("3e r3e 3e 3e r3e 3e q q | w", D44),
        ("e e " + T3 + " s s s s " + T3 + " | q " + T3 + " h", D44),
    ]),
    # Quarter and half triplets.
    Group("quarter_triplets", 281, 60, [
        Q3 + " h", "h " + Q3, Q3 + " " + Q3, "q q " + Q3, Q3 + " q q", Q3 + " e e e e",
        "e e e e " + Q3, Q3 + " " + T3 + " " + T3, T3 + " " + T3 + " " + Q3,
        "3q r3q 3q h", "r3q 3q 3q h", "3h 3h 3h", "3q 3e 3q 3e " + Q3, Q3 + " 3q 3e 3q 3e",
        (Q3 + " h | " + Q3 + " " + Q3, D44), ("q q " + Q3 + " | 3h 3h 3h", D44),
        (Q3 + " " + T3 + " " + T3 + " | " + Q3 + " h", D44),
        ("h " + Q3 + " | e e e e " + Q3, D44),
    ]),
    # 6/8 time.
    Group("six_eight", 299, 104, [(t, M68) if "|" not in t else (t, D68) for t in [
        "dq dq", "q e q e", "e e e e e e", "dh", "q e dq", "dq q e", "e e e dq", "dq e e e",
        "q e e e e", "e e e q e", "de s e dq", "de s e de s e", "dq re e e", "q re q e",
        "e re e dq", "s s e e dq", "e e e s s s s e",
        "dq dq | dh", "q e q e | dh", "e e e e e e | q e dq", "de s e dq | de s e dq",
        "dq e e e | q e dq",
    ]]),
    # 12/8 time.
    Group("twelve_eight", 321, 84, [(t, M128) for t in [
        "dq dq dq dq", "q e q e q e q e", "e e e e e e e e e e e e", "dw", "dq dq dh",
        "q e q e dh", "e e e dq e e e dq", "e e e q e e e e q e", "dq e e e dq q e",
        "q e e e e dq q e", "re e e q e re e e dq", "de s e de s e dq dq",
    ]]),
    # 5/4 time, plain: grouped 3 + 2 and 2 + 3.
    Group("five_four", 333, 84, [(t, M54) for t in [
        "q q q q q", "dh h", "h dh", "q q q h", "h q e e q", "e e q q e e q",
    ]]),
    # 5/4 time in the triplet feel of its drum loop: every beat divides into three, the swung
    # eighths are written as a triplet quarter and eighth, and a tie from the short note into a
    # quarter carries it over the next beat.
    Group("five_four_groove", 339, 76, [(t, M54) for t in [
        SW + " " + SW + " q " + SW + " q", "q " + SW + " q q " + SW,
        T3 + " q q " + SW + " q", SW + " " + T3 + " q " + T3 + " q",
        "q q " + SW + " ~q q", SW + " ~q q " + SW + " q",
        "r3q 3e r3q 3e q r3q 3e q", SW + " ~q " + SW + " " + SW + " q",
        "3e r3e 3e " + SW + " q 3e r3e 3e q", SW + " q " + SW + " ~q " + SW,
        T3 + " " + T3 + " q " + SW + " q", SW + " ~q " + SW + " ~q " + T3,
    ]]),
    # Two hands playing the same rhythm, then the left hand on the main beats only.
    Group("hands_together", 400, 60, [
        "q q q q; q q q q", "h h; h h", "q q h; q q h", "h q q; h q q", "w; w",
        "q h q; q h q", "e e q e e q; e e q e e q", "q e e q e e; q e e q e e",
        "dq e q q; dq e q q", "q rq q rq; q rq q rq", "e e e e h; e e e e h", "dh q; dh q",
        ("q q q; q q q", M34), ("h q; h q", M34), ("e e q q; e e q q", M34),
        "q q q q; h h", "e e e e q q; h h", "q q h; h h", "e e q e e q; q q q q",
        "q e e q e e; q q q q", "dq e q q; h h", "e e e e e e e e; q q q q",
        " ".join([T3] * 4) + "; q q q q", "s s s s q s s s s q; q q q q",
        ("e e e e q; dh", M34), ("q e e q; q h", M34), ("e e e e; q q", M24),
        ("s s e q; q q", M24), ("q q q q | h h; h h | w", D44),
        ("e e q e e q | dq e h; q q q q | dq e h", D44),
    ]),
    # The hands take turns.
    Group("hands_alternating", 430, 66, [
        "q rq q rq; rq q rq q", "h rh; rh h", "q q rh; rh q q",
        "e re e re e re e re; re e re e re e re e", "q rq rq q; rq q q rq",
        "e e rq e e rq; rq e e rq e e", "h rq q; rh q rq", "q rq h; rq q rh",
        "e e e e rh; rh e e e e", "q re e rq q; rq e re q rq",
        "re e re e re e re e; e re e re e re e re",
        "s s re s s re s s re s s re; re s s re s s re s s re s s",
        " ".join(["3e r3e 3e"] * 4) + "; " + " ".join(["r3e 3e r3e"] * 4),
        ("rq q q; q rq rq", M34), ("rq e e e e; q rq rq", M34),
        ("e e rq e e; rq e e rq", M34), ("e re e re; re e re e", M24), ("q rq; rq q", M24),
        "rq q rq q; q rq q rq", "re e re e re e re e; q rq q rq",
        "rq e e rq e e; q rq q rq", "q rq e e rq; rq q rq q",
        "e e rq e e rq; rq q rq q", "rh e e e e; e e e e rh",
        ("q rq q rq | e e e e rh; rq q rq q | rh e e e e", D44),
        ("h rh | q q rh; rh h | rh q q", D44),
        ("e re e re e re e re | w; re e re e re e re e | rw", D44),
        ("rq q rq q | rq e e rq q; q rq q rq | q rq e e rq", D44),
        ("s s re s s re rh | s s s s rq rh; rh re s s re s s | rq s s s s h", D44),
        (T3 + " rq " + T3 + " rq | " + T3 + " " + T3 + " rh; rq " + T3 + " rq " + T3
         + " | rh " + T3 + " " + T3, D44),
    ]),
    # Each hand its own rhythm.
    Group("hands_independent", 460, 58, [
        "q q q q; w", "h h; q q q q", "e e e e e e e e; h h", "q q q q; e e e e e e e e",
        "e e q e e q; dq e h", "dq e q q; q q q q", "q q q q; dq e q q", "dq dq q; q q q q",
        "e q e q q; q q q q", "q q q q; e q e q q", " ".join([T3] * 4) + "; q e e q e e",
        " ".join([T3] * 4) + "; e e e e e e e e", Q3 + " " + Q3 + "; q q q q",
        "h h; " + Q3 + " " + Q3, "s s s s s s s s s s s s s s s s; q q q q",
        "q q q q; s s e s s e s s e s s e", "e s s e s s e s s e s s; q rq q rq",
        "de s de s de s de s; e e e e e e e e",
        ("e e e e e e; h q", M34), ("dq e q; q q q", M34), (" ".join([T3] * 3) + "; q q q", M34),
        ("q e q e; dq dq", M68), ("e e e e e e; q e q e", M68),
        ("e e e e e e e e e e e e; dq dq dq dq", M128), ("e e q e e q q; dh h", M54),
        ("s s s s e e; q q", M24),
        ("q q q q | e e e e h; w | q q q q", D44),
        ("dq dq q | dq dq q; q q q q | e e e e e e e e", D44),
        (" ".join([T3] * 4) + " | " + T3 + " " + T3 + " h; e e e e e e e e | q q h", D44),
        ("s s e s s e e s s q | de s de s h; q q q q | q q q q", D44),
    ], syncopated=True),
    # Reserved bars: kept in the collection, refused by the bar reader.
    Group("reserved", 897, 60, [
        ("e q e q q | " + T3 + " " + T3 + " h; q q q q | q q h", D44),
        ("de s e de s e dq dq; dq dq dq dq", M128),
        ("3q 3e 3q 3e 3q 3e q q; dh h", M54),
    ]),
]

# The adjustment bar: eight quarter notes on one line, tapped to set the latency.
ADJUSTMENT = Bar(999, "q q q q q q q q", numerator=8, tempo=80, single_line=4)

EMPTY_RANGES = [range(351, 361), range(490, 501)]


def all_bars():
    bars = [b for g in GROUPS for b in g.bars] + [ADJUSTMENT]
    return sorted(bars, key=lambda b: b.number)


def group(key):
    return next(g for g in GROUPS if g.key == key)


def bar_name(number):
    return "Takt0000%d.tkt" % number


def collection_text():
    blocks = {b.number: b.lines() for b in all_bars()}
    for r in EMPTY_RANGES:
        for n in r:
            blocks[n] = []
    out = []
    for n in sorted(blocks):
        out.append("[Takt0000%d.tkt]" % n)
        out.extend(blocks[n])
        out.append("")
    return "\r\n".join(out) + "\r\n"


# ----------------------------------------------------------------------------------------------
# Drum patterns
# ----------------------------------------------------------------------------------------------

KICK, SIDE_STICK, SNARE, CLOSED_HAT, OPEN_HAT, CRASH = 36, 37, 38, 42, 46, 49
LOW_MID_TOM, TAMBOURINE = 45, 54
DEFAULT_ROWS = (36, 38, 42, 46, 49, 53, 41, 43, 45, 54)
BOSSA_ROWS = (36, 37, 42, 46, 49, 53, 41, 43, 45, 54)  # the side stick in place of the snare


class DrumPattern:
    """A pattern of the drum editor: hits on a grid of `cells` per quarter note. Velocities are
    multiples of 15, the steps the editor shows."""

    def __init__(self, name, denominator, numerator, double, cells, tempo, rows=DEFAULT_ROWS,
                 volume=90):
        self.name, self.denominator, self.numerator, self.double = name, denominator, numerator, double
        self.cells, self.tempo, self.rows, self.volume = cells, tempo, rows, volume
        self.length = numerator * 96 // denominator
        self.hits = []              # (tick, note, velocity)
        self.extra = []             # events kept as they are (after the grid's hits)

    def hit(self, note, ticks, velocity):
        for t in ticks:
            self.hits.append((t, note, velocity))
        return self

    def check(self):
        step = 24 // self.cells
        for t, note, velocity in self.hits:
            if not 0 <= t < self.length or t % step:
                raise ValueError("%s: hit at tick %d is off the grid" % (self.name, t))
            if note not in self.rows:
                raise ValueError("%s: note %d has no editor row" % (self.name, note))
            if velocity % 15 or not 15 <= velocity <= 120:
                raise ValueError("%s: velocity %d is no editor step" % (self.name, velocity))
        if len(set((t, n) for t, n, _ in self.hits)) != len(self.hits):
            raise ValueError("%s: two hits in one cell" % self.name)

    def text(self):
        self.check()
        lines = ["Param N=%d Z=%d A=%d R=%d T=%s V=%d" % (
            self.denominator, self.numerator, self.double, self.cells, "%#.9g" % self.tempo,
            self.volume)]
        lines.append("Instr " + " ".join("%s=%d" % (chr(65 + i), n) for i, n in enumerate(self.rows)))
        # The editor writes its grid column by column, each column from the top row down.
        order = sorted(self.hits, key=lambda h: (h[0], self.rows.index(h[1])))
        for t, note, velocity in order + self.extra:
            lines.append("Event P=%d N=%d V=%d" % (t, note, velocity))
        return "\r\n".join(lines) + "\r\n"


def eighths(length):
    return range(0, length, 12)


def beats(length):
    return range(0, length, 24)


def drum_patterns():
    patterns = []

    # 4/4: kick on 1 and 3, snare on 2 and 4, hi-hat eighths.
    p = DrumPattern("4beat.drm", 4, 4, 0, 2, 100)
    p.hit(KICK, (0, 48), 105).hit(SNARE, (24, 72), 90)
    p.hit(CLOSED_HAT, beats(96), 75).hit(CLOSED_HAT, range(12, 96, 24), 45)
    patterns.append(p)

    # 3/4: a strong bass on 1, light snare and hi-hat on 2 and 3.
    p = DrumPattern("3beat.drm", 4, 3, 0, 2, 96)
    p.hit(KICK, (0,), 105).hit(SNARE, (24, 48), 45).hit(CLOSED_HAT, beats(72), 75)
    p.hit(CLOSED_HAT, (60,), 30)
    patterns.append(p)

    # 5/4 felt as 3 + 2: kick on 1 and 4, snare on 3 and 5.
    p = DrumPattern("5beat.drm", 4, 5, 0, 2, 100)
    p.hit(KICK, (0, 72), 105).hit(KICK, (36,), 45).hit(SNARE, (48, 96), 90)
    p.hit(CLOSED_HAT, beats(120), 75).hit(CLOSED_HAT, range(12, 120, 24), 45)
    patterns.append(p)

    # Country train beat: kick on 1 and 3, accented snare on 2 and 4 over ghosted sixteenths,
    # tambourine on the backbeat.
    p = DrumPattern("Country.drm", 4, 4, 0, 4, 112)
    p.hit(KICK, (0, 48), 105).hit(SNARE, (24, 72), 105)
    p.hit(SNARE, [t for t in range(0, 96, 12) if t not in (24, 72)], 45)
    p.hit(SNARE, range(6, 96, 12), 30).hit(TAMBOURINE, (24, 72), 60)
    patterns.append(p)

    # Bossa nova over two bars: the surdo-like bass (1, 2+, 3, 4+), the bossa clave on the side
    # stick and steady hi-hat eighths.
    p = DrumPattern("BossaNova.drm", 4, 8, 1, 2, 132, rows=BOSSA_ROWS)
    for bar in (0, 96):
        p.hit(KICK, (bar, bar + 48), 90).hit(KICK, (bar + 36, bar + 84), 60)
    p.hit(SIDE_STICK, (0, 36, 72, 120, 156), 90)
    p.hit(CLOSED_HAT, beats(192), 60).hit(CLOSED_HAT, range(12, 192, 24), 45)
    patterns.append(p)

    # Rock over two bars: crash on the one, kick 1, 3 and 3+, backbeat, hi-hat eighths, a tom
    # answering the last backbeat of the second bar.
    p = DrumPattern("Rock.drm", 4, 8, 1, 2, 108)
    p.hit(KICK, (0, 48, 60, 96, 144, 156), 105).hit(SNARE, (24, 72, 120, 168), 105)
    p.hit(CLOSED_HAT, beats(192), 75).hit(CLOSED_HAT, [t for t in range(12, 168, 24)], 60)
    p.hit(CRASH, (0,), 105).hit(LOW_MID_TOM, (180,), 90)
    patterns.append(p)

    # Slow rock in 12/8: triplet eighths on the hi-hat, kick 1 and 3 with a pickup, backbeat.
    p = DrumPattern("SlowRock.drm", 8, 12, 0, 2, 84)
    p.hit(KICK, (0, 72), 105).hit(KICK, (60,), 60).hit(SNARE, (36, 108), 105)
    p.hit(CLOSED_HAT, range(0, 144, 36), 75)
    p.hit(CLOSED_HAT, [t for t in eighths(144) if t % 36], 45)
    patterns.append(p)

    # 5/4 loop with a triplet (shuffle) feel, grouped 3 + 2.
    p = DrumPattern("Quintaloop.drm", 4, 5, 0, 3, 92)
    p.hit(CLOSED_HAT, beats(120), 75).hit(CLOSED_HAT, range(16, 120, 24), 45)
    p.hit(KICK, (0, 72), 105).hit(KICK, (40,), 60).hit(SNARE, (48, 96), 90)
    p.hit(SNARE, (88,), 30).hit(OPEN_HAT, (112,), 45)
    patterns.append(p)

    # Waltz over two bars of 3/4: bass on one, light "pah pah" on two and three.
    p = DrumPattern("Waltz.drm", 4, 6, 1, 2, 116)
    p.hit(KICK, (0,), 105).hit(KICK, (72,), 90)
    p.hit(SNARE, (24, 48, 96, 120), 45).hit(CLOSED_HAT, (24, 48, 96), 75)
    p.hit(OPEN_HAT, (120,), 60).hit(CLOSED_HAT, (60, 132), 30)
    patterns.append(p)

    # One-bar patterns: a run queues the pattern under every bar and cuts it at the bar's end,
    # so the single bars of the lessons whose pattern above spans two bars get one of their own,
    # and so does 2/4, for which a run would choose the 4/4 pattern.

    # Waltz in one bar of 3/4: the first bar of the two-bar waltz.
    p = DrumPattern("Waltz34.drm", 4, 3, 0, 2, 116)
    p.hit(KICK, (0,), 105).hit(SNARE, (24, 48), 45).hit(CLOSED_HAT, (24, 48), 75)
    p.hit(CLOSED_HAT, (60,), 30)
    patterns.append(p)

    # Bossa nova in one bar of 4/4: the surdo-like bass, the side stick on 1, 2+ and 4 (the
    # 3 + 3 + 2 of the syncopation lesson) and hi-hat eighths.
    p = DrumPattern("BossaNova44.drm", 4, 4, 0, 2, 132, rows=BOSSA_ROWS)
    p.hit(KICK, (0, 48), 90).hit(KICK, (36, 84), 60).hit(SIDE_STICK, (0, 36, 72), 90)
    p.hit(CLOSED_HAT, beats(96), 60).hit(CLOSED_HAT, range(12, 96, 24), 45)
    patterns.append(p)

    # Slow rock in one bar of 6/8: kick on one with a pickup, backbeat on four, hi-hat eighths.
    p = DrumPattern("SlowRock68.drm", 8, 6, 0, 2, 104)
    p.hit(KICK, (0,), 105).hit(KICK, (60,), 60).hit(SNARE, (36,), 105)
    p.hit(CLOSED_HAT, (0, 36), 75).hit(CLOSED_HAT, [t for t in eighths(72) if t % 36], 45)
    patterns.append(p)

    # March in 2/4: bass drum on both beats, the snare on the beats with a sixteenth pickup
    # into the second.
    p = DrumPattern("March24.drm", 4, 2, 0, 4, 92)
    p.hit(KICK, (0, 24), 105).hit(SNARE, (0, 24), 90).hit(SNARE, (12, 36), 45)
    p.hit(SNARE, (18,), 45)
    patterns.append(p)
    return patterns


def demo_pattern():
    # A funky sixteenth groove for the drum editor's first look. The two silent events at the
    # end stand for cells that an older editor wrote out empty; the reader must take them too.
    p = DrumPattern("Demo_Pattern.drm", 4, 4, 0, 4, 94)
    p.hit(KICK, (0, 30, 48, 60), 105).hit(SNARE, (24, 72), 105).hit(SNARE, (42, 90), 30)
    p.hit(CLOSED_HAT, [t for t in eighths(96) if t != 84], 75).hit(OPEN_HAT, (84,), 75)
    p.extra = [(0, 0, 0), (0, 0, 0)]
    return p


# ----------------------------------------------------------------------------------------------
# Lessons
# ----------------------------------------------------------------------------------------------
# Values of a lesson file pass through the ini store, which cuts a value at a second "=" and
# takes any line holding "[" for a section: the texts therefore use HTML tags without attributes
# and never these two characters.

class Lesson:
    def __init__(self, file_name, level, steps, names, texts, order=0):
        self.file_name, self.level, self.steps = file_name, level, steps
        self.names, self.texts, self.order = names, texts, order

    def text(self, with_level=True, escape_beyond_latin1=False):
        general = []
        for lang in ("EN", "DE", "CZ"):
            general.append(("Name_" + lang, self.names[lang]))
        for lang in ("EN", "DE", "CZ"):
            general.append(("Beschreib_" + lang, self.texts[lang]))
        if with_level:
            general.append(("Level", str(self.level)))
        general += [("Steps", str(len(self.steps))), ("Ablauf", str(self.order))]
        lines = ["[General]"]
        for key, value in general:
            if escape_beyond_latin1:
                value = "".join(c if ord(c) < 256 else "&#%d;" % ord(c) for c in value)
            if "=" in value or "[" in value or "{" in value:
                raise ValueError("%s: %s holds a character the ini store cannot keep"
                                 % (self.file_name, key))
            lines.append("%s=%s" % (key, value))
        for k, (bar, tempo, drum) in enumerate(self.steps, 1):
            lines += ["[Step %d]" % k, "Takt=" + bar, "Tempo=" + tempo, "Drum=" + drum, "Zaehl=0"]
        return "\r\n".join(lines) + "\r\n"


BARS = {}


def steps_of(numbers, spread=(-4, 8), drum=""):
    """One step per bar; the tempo range lies around the bar's own tempo. `drum` is a file name
    or a function of the bar."""
    out = []
    for n in numbers:
        bar = BARS[n]
        low, high = bar.tempo + spread[0], bar.tempo + spread[1]
        name = drum(bar) if callable(drum) else drum
        out.append((bar_name(n), "%d-%d" % (low, high), name))
    return out


def drum_for_metre(bar):
    """A pattern as long as the bar, or half as long (a run plays a shorter pattern twice and
    cuts it at the bar's end). An empty name leaves the choice to the run, which takes the
    pattern of the metre when the denominator is 4: that fits 3/4, 4/4 and 5/4 and the
    two-bar lines of 3/4 and 4/4, but not 2/4, and the eighth-note metres get none."""
    if bar.denominator == 8:
        return "SlowRock.drm" if bar.numerator == 12 else "SlowRock68.drm"
    return "March24.drm" if bar.numerator == 2 else ""


def one_or_two_bars(single, double):
    """A pattern for the single bars and one for the two-bar lines of a lesson."""
    return lambda bar: double if bar.double else single


TIP = {"EN": "<br><br><i>Tip:</i> ", "DE": "<br><br><i>Tipp:</i> ", "CZ": "<br><br><i>Tip:</i> "}


def texts(en, de, cz):
    """Each text is (description, tip); English tips begin with a capital, Czech ones do not."""
    en = (en[0], en[1][0].upper() + en[1][1:])
    return {lang: body + TIP[lang] + tip for lang, (body, tip) in (("EN", en), ("DE", de), ("CZ", cz))}


def lessons():
    g = {grp.key: grp.numbers for grp in GROUPS}
    out = []

    def add(file_name, level, steps, en, de, cz, text_en, text_de, text_cz):
        out.append(Lesson(file_name, level, steps, {"EN": en, "DE": de, "CZ": cz},
                          texts(text_en, text_de, text_cz)))

    add("01 Viertel Halbe Ganze 4-4 .RHL", 1, steps_of(g["basic"], (-4, 12)),
        "Quarter, half and whole notes (4/4)",
        "Viertel, Halbe und Ganze (4/4)",
        "Čtvrťové, půlové a celé noty (4/4)",
        ("<b>The first step:</b> quarter, half and whole notes in 4/4 time.<br>A quarter note lasts "
         "one beat, a half note two beats and a whole note four beats. Count the four beats of "
         "every bar aloud with the metronome and tap exactly on the count where a note begins. "
         "Through the long notes simply keep counting until the next note is due. A quarter rest "
         "lasts one beat as well: count it, but do not tap.",
         "start at the slowest tempo and play each bar several times in a row."),
        ("<b>Der erste Schritt:</b> Viertel, Halbe und Ganze im 4/4-Takt.<br>Eine Viertelnote "
         "dauert einen Schlag, eine Halbe zwei und eine Ganze vier Schläge. Zähle die vier Schläge "
         "jedes Taktes laut zum Metronom mit und tippe genau auf die Zählzeit, auf der eine Note "
         "beginnt. Bei langen Noten zählst du einfach weiter, bis die nächste Note an der Reihe ist. "
         "Auch eine Viertelpause dauert einen Schlag: Zähle sie mit, aber tippe nicht.",
         "Beginne im langsamsten Tempo und spiele jeden Takt mehrmals hintereinander."),
        ("<b>První krok:</b> čtvrťové, půlové a celé noty ve čtyřčtvrťovém taktu.<br>Čtvrťová nota "
         "trvá jednu dobu, půlová nota dvě doby a celá nota čtyři doby. Počítejte spolu "
         "s metronomem nahlas do čtyř a ťukněte vždy přesně na tu dobu, na které nota začíná. "
         "U dlouhých not počítejte dál, dokud nepřijde na řadu další nota. Také čtvrťová pomlka "
         "trvá jednu dobu: počítejte ji, ale neťukejte.",
         "začněte v nejpomalejším tempu a každý takt si zahrajte několikrát za sebou."))

    add("02 Viertel Halbe Ganze 4-4 Doppeltakte.RHL", 1,
        steps_of(g["double"], (-6, 10), "Rock.drm"),
        "Quarter, half and whole notes in two-bar lines (4/4)",
        "Viertel, Halbe und Ganze in Doppeltakten (4/4)",
        "Čtvrťové, půlové a celé noty ve dvoutaktích (4/4)",
        ("Two bars of 4/4 stand in one line, divided by a bar line in the middle. A quarter note "
         "lasts one beat, a half note two beats and a whole note four beats. Read ahead "
         "across the middle line and keep counting 1 2 3 4, 1 2 3 4 without a break. The "
         "metronome accents the first beat of both bars. With the drums switched on, a rock "
         "groove accompanies you.",
         "look at the second bar while you are still playing the first."),
        ("Zwei 4/4-Takte stehen in einer Zeile, getrennt durch einen Taktstrich in der Mitte. Eine "
         "Viertelnote dauert einen Schlag, eine Halbe zwei und eine Ganze vier Schläge. Lies "
         "über den mittleren Taktstrich hinweg voraus und zähle ohne Unterbrechung 1 2 3 4, "
         "1 2 3 4. Das Metronom betont den ersten Schlag beider Takte. Mit eingeschaltetem "
         "Schlagzeug begleitet dich ein Rock-Groove.",
         "Schau schon auf den zweiten Takt, während du noch den ersten spielst."),
        ("Dva čtyřčtvrťové takty jsou zapsány v jednom řádku a uprostřed je odděluje taktová čára. "
         "Čtvrťová nota trvá jednu dobu, půlová nota dvě doby a celá nota čtyři doby. "
         "Čtěte dopředu přes prostřední čáru a počítejte bez přerušení 1 2 3 4, 1 2 3 4. Metronom "
         "zdůrazní první dobu obou taktů. Se zapnutými bicími vás doprovází rockový rytmus.",
         "během hraní prvního taktu se už dívejte na druhý."))

    add("03 Pausen Viertel Halbe Ganze 4-4 .RHL", 2, steps_of(g["rests"], (-3, 9)),
        "Rests: quarter, half and whole (4/4)",
        "Pausen: Viertel, Halbe und Ganze (4/4)",
        "Pomlky: čtvrťová, půlová a celá (4/4)",
        ("Rests are counted exactly like notes; you just do not tap. A quarter rest lasts one "
         "beat, a half rest two beats and a whole rest a whole bar. Keep counting through every "
         "rest and be ready for the note after it: notes that follow a rest are often played too "
         "early.",
         "count the beats with a rest quietly and the beats with a note aloud."),
        ("Pausen werden genauso gezählt wie Noten, nur tippst du dabei nicht. Eine Viertelpause "
         "dauert einen Schlag, eine halbe Pause zwei Schläge und eine ganze Pause einen ganzen "
         "Takt. Zähle durch jede Pause hindurch und sei bereit für die Note danach: Noten nach "
         "einer Pause kommen oft zu früh.",
         "Zähle die Schläge mit Pause leise und die Schläge mit Note laut."),
        ("Pomlky se počítají stejně jako noty, jen se při nich neťuká. Čtvrťová pomlka trvá jednu "
         "dobu, půlová dvě doby a celá pomlka celý takt. Počítejte i během každé pomlky a buďte "
         "připraveni na notu, která po ní následuje: noty po pomlce se často hrají příliš brzy.",
         "doby s pomlkou počítejte potichu, doby s notou nahlas."))

    add("04 Achtel 4-4 .RHL", 2, steps_of(g["eighths"], (-6, 8), "Country.drm"),
        "Eighth notes (4/4)",
        "Achtelnoten (4/4)",
        "Osminové noty (4/4)",
        ("Two eighth notes fill one beat. Count 1 + 2 + 3 + 4 + (one and two and ...) and tap the "
         "eighths evenly on the numbers and on the +. Quarters and halves from the earlier "
         "lessons are mixed in, so you change between playing on the beat and between the beats. "
         "A country beat keeps the pulse steady.",
         "keep the eighths even and do not rush the second eighth of a beat."),
        ("Zwei Achtelnoten füllen einen Schlag. Zähle „1 und 2 und 3 und 4 und“ und tippe die "
         "Achtel gleichmäßig auf die Zahlen und auf das „und“. Dazwischen stehen Viertel und Halbe aus "
         "den vorigen Lektionen, so dass du zwischen dem Spielen auf dem Schlag und zwischen den "
         "Schlägen wechselst. Ein Country-Beat hält den Puls ruhig.",
         "Spiele die Achtel gleichmäßig und hetze nicht bei der zweiten Achtel eines Schlages."),
        ("Dvě osminové noty vyplní jednu dobu. Počítejte „1 a 2 a 3 a 4 a“ a ťukejte osminy "
         "rovnoměrně na čísla i na „a“. Mezi nimi se objevují čtvrťové a půlové noty "
         "z předchozích lekcí, takže střídáte hru na dobu a mezi dobami. Rytmus bicích ve stylu "
         "country drží stálý puls.",
         "hrajte osminy rovnoměrně a nespěchejte s druhou osminou doby."))

    add("05 Achtel Pausen 4-4 .RHL", 3, steps_of(g["offbeats"], (-6, 8)),
        "Eighth rests and off-beats (4/4)",
        "Achtelpausen und Offbeats (4/4)",
        "Osminové pomlky a hra mimo dobu (4/4)",
        ("An eighth rest on the beat moves the following eighth onto the + between the beats. "
         "These off-beats are the first real challenge of reading rhythms: count 1 + 2 + 3 + 4 + "
         "all the time and tap only where a note stands. Take the click of the metronome as the "
         "rest and answer it with your tap on the +.",
         "practise the bars with nothing but off-beats slowly, until the + feels as natural as "
         "the beat."),
        ("Eine Achtelpause auf dem Schlag schiebt die folgende Achtel auf das „und“ zwischen den "
         "Schlägen. Diese Offbeats sind die erste echte Herausforderung beim Rhythmuslesen: Zähle "
         "ständig „1 und 2 und 3 und 4 und“ und tippe nur dort, wo eine Note steht. Nimm den Klick "
         "des Metronoms als Pause und antworte mit deinem Anschlag auf dem „und“.",
         "Übe die Takte, die nur Offbeats enthalten, langsam, bis sich das „und“ so natürlich "
         "anfühlt wie der Schlag."),
        ("Osminová pomlka na době posune následující osminu na „a“ mezi dobami. Tyto noty mimo "
         "dobu jsou první opravdovou výzvou při čtení rytmu: počítejte stále „1 a 2 a 3 a 4 a“ "
         "a ťukejte jen tam, kde stojí nota. Cvaknutí metronomu berte jako pomlku a odpovězte na "
         "ně ťuknutím na „a“.",
         "takty, ve kterých jsou jen noty mimo dobu, cvičte pomalu, dokud vám „a“ nepřijde stejně "
         "přirozené jako doba."))

    add("06 Punktierte Noten 4-4 .RHL", 3, steps_of(g["dotted"], (-6, 8)),
        "Dotted notes (4/4)",
        "Punktierte Noten (4/4)",
        "Tečkované noty (4/4)",
        ("A dot lengthens a note by half of its value: a dotted half note lasts three beats, a "
         "dotted quarter one and a half beats. The dotted quarter is mostly followed by an eighth "
         "on the + of the next beat. Count in eighths (1 + 2 + ...) and hold the dotted quarter "
         "through the next beat before you tap the eighth.",
         "speak the eighths aloud while you play: the dotted quarter lasts three of them, and the "
         "eighth comes on the fourth."),
        ("Ein Punkt verlängert eine Note um die Hälfte ihres Wertes: Eine punktierte Halbe dauert "
         "drei Schläge, eine punktierte Viertel anderthalb. Auf die punktierte Viertel folgt meist "
         "eine Achtel auf dem „und“ des nächsten Schlages. Zähle in Achteln (1 und 2 und …) und "
         "halte die punktierte Viertel über den nächsten Schlag, bevor du die Achtel tippst.",
         "Sprich die Achtel beim Spielen laut mit: Die punktierte Viertel dauert drei davon, und "
         "die Achtel kommt auf der vierten."),
        ("Tečka prodlužuje notu o polovinu její hodnoty: tečkovaná půlová nota trvá tři doby, "
         "tečkovaná čtvrťová jednu a půl doby. Po tečkované čtvrťové obvykle následuje osmina na "
         "„a“ další doby. Počítejte v osminách (1 a 2 a …) a tečkovanou čtvrťovou držte přes "
         "následující dobu, než ťuknete osminu.",
         "při hře vyslovujte osminy nahlas: tečkovaná čtvrťová trvá tři z nich a osmina přijde na "
         "čtvrtou."))

    add("07 Haltebogen 4-4 .RHL", 3, steps_of(g["ties"], (-6, 8)),
        "Ties across the beat (4/4)",
        "Haltebögen über den Schlag (4/4)",
        "Ligatury přes dobu (4/4)",
        ("A tie joins two notes of the same pitch into one long note: you tap only the first note "
         "and hold it through the second. Ties often cross a beat or the middle of the bar, so "
         "the next note begins in an unexpected place. Count every beat, also the ones you do not "
         "play on.",
         "before you start, find the notes in each bar that are not tapped."),
        ("Ein Haltebogen verbindet zwei Noten gleicher Tonhöhe zu einem langen Ton: Du tippst nur "
         "die erste Note und hältst sie durch die zweite hindurch. Haltebögen gehen oft über einen "
         "Schlag oder über die Taktmitte, so dass die nächste Note an einer unerwarteten Stelle "
         "beginnt. Zähle jeden Schlag mit, auch die, auf denen du nicht spielst.",
         "Suche dir vor dem Start in jedem Takt die Noten, die nicht getippt werden."),
        ("Ligatura spojuje dvě noty stejné výšky v jeden dlouhý tón: ťuknete jen první notu a "
         "držíte ji i po dobu druhé. Ligatury často přecházejí přes dobu nebo přes polovinu "
         "taktu, takže další nota začíná na nečekaném místě. Počítejte každou dobu, i tu, na "
         "kterou nehrajete.",
         "než začnete, najděte v každém taktu noty, na které se neťuká."))

    add("08 Walzer 3-4 .RHL", 4,
        steps_of(g["waltz"], (-8, 12), one_or_two_bars("Waltz34.drm", "Waltz.drm")),
        "Waltz: 3/4 time",
        "Walzer: der 3/4-Takt",
        "Valčík: tříčtvrťový takt",
        ("A bar of 3/4 time has three beats, and the weight lies on the first: ONE two three. "
         "Quarters, halves, dotted halves, dotted quarters with an eighth, eighths and rests "
         "appear in waltz bars and in two-bar lines of 3/4; in one of these lines a tie carries a "
         "note over the middle bar line. The waltz accompaniment helps you feel the swing of the "
         "first beat.",
         "count 1 2 3 with a slight accent on the 1; the dotted half note fills a whole bar."),
        ("Im 3/4-Takt hat ein Takt drei Schläge, das Gewicht liegt auf dem ersten: EINS zwei drei. "
         "Viertel, Halbe, punktierte Halbe, punktierte Viertel mit Achtel und Achtel, dazu Pausen, "
         "erscheinen in Walzertakten und in Doppeltakten aus zwei 3/4-Takten; in einem der "
         "Doppeltakte führt ein Haltebogen eine Note über den mittleren Taktstrich. Die "
         "Walzerbegleitung hilft dir, den Schwung des ersten Schlages zu spüren.",
         "Zähle 1 2 3 mit einer leichten Betonung auf der 1; die punktierte Halbe füllt einen "
         "ganzen Takt."),
        ("Tříčtvrťový takt má tři doby a důraz leží na první: RAZ dva tři. Ve valčíkových "
         "taktech a ve dvoutaktích ze dvou tříčtvrťových taktů se objevují čtvrťové, půlové, "
         "tečkované půlové a osminové noty, tečkovaná čtvrťová nota s osminou i pomlky; v jednom "
         "dvoutaktí převádí ligatura notu přes prostřední taktovou čáru. Valčíkový doprovod vám "
         "pomůže vnímat houpavý pohyb první doby.",
         "počítejte 1 2 3 s lehkým důrazem na 1; tečkovaná půlová nota vyplní celý takt."))

    add("09 Marsch 2-4 .RHL", 4, steps_of(g["march"], (-8, 8), "March24.drm"),
        "March: 2/4 time",
        "Marsch: der 2/4-Takt",
        "Pochod: dvoučtvrťový takt",
        ("A bar of 2/4 has two beats, LEFT right, as in a march. The short bars go by quickly, so "
         "in the two-bar lines read two bars at once. Quarters, eighths, dotted quarters and rests "
         "make up typical march rhythms.",
         "march on the spot or tap your foot on every beat while your hands play the rhythm."),
        ("Ein 2/4-Takt hat zwei Schläge, LINKS rechts, wie beim Marschieren. Die kurzen Takte "
         "vergehen schnell, deshalb liest du in den Doppeltakten immer zwei Takte auf einmal. "
         "Viertel, Achtel, punktierte Viertel und Pausen bilden typische Marschrhythmen.",
         "Marschiere auf der Stelle oder tippe mit dem Fuß jeden Schlag, während du mit den "
         "Händen den Rhythmus spielst."),
        ("Dvoučtvrťový takt má dvě doby, LEVÁ pravá, jako při pochodu. Krátké takty rychle "
         "ubíhají, proto ve dvoutaktích čtěte vždy dva takty najednou. Čtvrťové a osminové noty, "
         "tečkované čtvrťové noty a pomlky tvoří typické pochodové rytmy.",
         "pochodujte na místě nebo ťukejte nohou každou dobu, zatímco rukama hrajete rytmus."))

    add("10 Sechzehntel 4-4 .RHL", 3, steps_of(g["sixteenths"], (-4, 9)),
        "Sixteenth notes (4/4)",
        "Sechzehntelnoten (4/4)",
        "Šestnáctinové noty (4/4)",
        ("Four sixteenth notes fill one beat. Divide every beat into four equal parts, count "
         "1 e + a 2 e + a ... or use the syllables shown under the notes. The figures \"eighth + "
         "two sixteenths\" and \"two sixteenths + eighth\" are the building blocks of most "
         "rhythms. Play them evenly and lightly.",
         "practise at a slow tempo; the sixteenths must fit exactly into the beat, and the next "
         "beat must not come late."),
        ("Vier Sechzehntelnoten füllen einen Schlag. Teile jeden Schlag in vier gleiche Teile, "
         "zähle 1 e und e 2 e und e … oder benutze die Silben unter den Noten. Die Figuren "
         "„Achtel + zwei Sechzehntel“ und „zwei Sechzehntel + Achtel“ sind die Bausteine der "
         "meisten Rhythmen. Spiele sie gleichmäßig und leicht.",
         "Übe in langsamem Tempo; die Sechzehntel müssen genau in den Schlag passen, und der "
         "nächste Schlag darf nicht zu spät kommen."),
        ("Čtyři šestnáctinové noty vyplní jednu dobu. Rozdělte si každou dobu na čtyři stejné "
         "díly a počítejte je nahlas nebo použijte slabiky zobrazené pod notami. Figury "
         "„osmina + dvě šestnáctiny“ a „dvě šestnáctiny + osmina“ jsou stavebními kameny většiny "
         "rytmů. Hrajte je rovnoměrně a lehce.",
         "cvičte v pomalém tempu; šestnáctiny se musí vejít přesně do doby a další doba nesmí "
         "přijít pozdě."))

    add("11 Sechzehntel Figuren 4-4 .RHL", 4, steps_of(g["figures"], (-4, 8)),
        "Sixteenth figures and rests (4/4)",
        "Sechzehntelfiguren und -pausen (4/4)",
        "Šestnáctinové figury a pomlky (4/4)",
        ("This lesson brings the harder sixteenth figures: the dotted eighth with a sixteenth, "
         "its reverse (the Scotch snap), sixteenth – eighth – sixteenth, and sixteenth rests "
         "within a beat. Think of every beat as four sixteenths and find on which of the four a "
         "note begins.",
         "the sixteenth after a dotted eighth comes late, just before the next beat: count "
         "1 e + a and play it on the a."),
        ("Diese Lektion bringt die schwierigeren Sechzehntelfiguren: die punktierte Achtel mit "
         "Sechzehntel, ihre Umkehrung (die lombardische Punktierung), Sechzehntel – Achtel – "
         "Sechzehntel und Sechzehntelpausen innerhalb eines Schlages. Denke dir jeden Schlag als "
         "vier Sechzehntel und finde heraus, auf welcher der vier eine Note beginnt.",
         "Die Sechzehntel nach einer punktierten Achtel kommt spät, kurz vor dem nächsten Schlag: "
         "Zähle 1 e und e und spiele sie auf dem letzten e."),
        ("Tato lekce přináší obtížnější šestnáctinové figury: tečkovanou osminu se šestnáctinou, "
         "její obrácenou podobu (lombardský rytmus), šestnáctinu – osminu – šestnáctinu "
         "a šestnáctinové pomlky uvnitř doby. Představte si každou dobu jako čtyři šestnáctiny "
         "a hledejte, na které z nich nota začíná.",
         "šestnáctina po tečkované osmině přichází pozdě, těsně před další dobou: rozdělte si "
         "dobu na čtyři díly a zahrajte ji na ten poslední."))

    add("12 Synkopen 4-4 .RHL", 5,
        steps_of(g["syncopation"], (-6, 10), one_or_two_bars("BossaNova44.drm", "BossaNova.drm")),
        "Syncopation (4/4)",
        "Synkopen (4/4)",
        "Synkopy (4/4)",
        ("A syncopation moves the accent from the beat to the time between the beats: eighth – "
         "quarter – eighth, notes tied over the beat, and the 3 + 3 + 2 figure of Latin American "
         "music. The long note begins between the beats, and the following beat has no note of "
         "its own. In many bars the long note even covers beat 3, the middle of the bar: no note "
         "begins there, so count it silently. Keep the pulse very steady; the bossa nova groove "
         "helps you.",
         "count in eighths and tap the beats on your knee with one hand while the other hand "
         "taps the rhythm."),
        ("Eine Synkope verlagert die Betonung vom Schlag auf die Zeit dazwischen: Achtel – "
         "Viertel – Achtel, Noten, die über den Schlag gebunden sind, und die 3 + 3 + 2-Figur der "
         "lateinamerikanischen Musik. Die lange Note beginnt zwischen den Schlägen, und der "
         "folgende Schlag hat keine eigene Note. In vielen Takten überdeckt die lange Note sogar "
         "Schlag 3, die Taktmitte: Dort beginnt keine Note, zähle ihn also leise mit. Halte den "
         "Puls sehr ruhig, der Bossa-Nova-Groove hilft dir dabei.",
         "Zähle in Achteln und klopfe mit einer Hand die Schläge aufs Knie, während die andere "
         "den Rhythmus tippt."),
        ("Synkopa přesouvá důraz z doby na místo mezi dobami: osmina – čtvrťová nota – osmina, "
         "noty spojené ligaturou přes dobu a figura 3 + 3 + 2 z latinskoamerické hudby. Dlouhá nota "
         "začíná mezi dobami a následující doba nemá vlastní notu. V mnoha taktech dlouhá nota "
         "překryje dokonce 3. dobu, střed taktu: žádná nota na ní nezačíná, proto ji počítejte "
         "potichu. Udržujte velmi stálý puls, pomůže vám k tomu rytmus bossa novy.",
         "počítejte v osminách a jednou rukou klepejte doby do kolena, zatímco druhá ruka ťuká "
         "rytmus."))

    add("14 Achteltriolen 4-4 .RHL", 5, steps_of(g["triplets"], (-5, 9)),
        "Eighth-note triplets (4/4)",
        "Achteltriolen (4/4)",
        "Osminové trioly (4/4)",
        ("A triplet divides a beat into three equal parts instead of two. Count 1 2 3 on every "
         "beat or speak a word of three syllables, and play the three notes perfectly evenly. "
         "Triplets alternate with eighths and sixteenths, so you must switch between dividing "
         "by two and by three. The triplet of a quarter and an eighth gives the swing or shuffle "
         "feel.",
         "say the word straw-ber-ry on every beat."),
        ("Eine Triole teilt einen Schlag in drei statt in zwei gleiche Teile. Zähle auf jeden "
         "Schlag 1 2 3 oder sprich ein dreisilbiges Wort und spiele die drei Noten völlig "
         "gleichmäßig. Triolen wechseln sich mit Achteln und Sechzehnteln ab, so dass du zwischen "
         "Zweier- und Dreierteilung umschalten musst. Die Triole aus Viertel und Achtel ergibt "
         "das Swing- oder Shuffle-Gefühl.",
         "Sprich auf jeden Schlag das Wort A-na-nas."),
        ("Triola dělí dobu na tři stejné díly místo na dva. Na každou dobu počítejte 1 2 3 nebo "
         "vyslovte trojslabičné slovo a tři noty hrajte naprosto rovnoměrně. Trioly se střídají "
         "s osminami a šestnáctinami, takže musíte přepínat mezi dělením na dvě a na tři. Triola "
         "ze čtvrťové noty a osminy dává swingový neboli shuffle pocit.",
         "na každou dobu vyslovte slovo ma-li-na."))

    add("15 Vierteltriolen 4-4 .RHL", 6, steps_of(g["quarter_triplets"], (-4, 8)),
        "Quarter-note triplets (4/4)",
        "Vierteltriolen (4/4)",
        "Čtvrťové trioly (4/4)",
        ("A quarter-note triplet divides two beats into three equal notes. Only the first of them "
         "falls on a beat, the other two lie between the beats. Think of six triplet "
         "eighths over two beats and play every second one. Half-note triplets divide the whole "
         "bar in the same way.",
         "practise the bars that mix quarter and eighth triplets: they show how the two belong "
         "together."),
        ("Eine Vierteltriole teilt zwei Schläge in drei gleiche Noten. Nur die erste fällt auf "
         "einen Schlag, die beiden anderen liegen dazwischen. Denke dir sechs Triolenachtel über "
         "zwei Schläge und spiele jede zweite. Halbe Triolen teilen auf dieselbe Weise den ganzen "
         "Takt.",
         "Übe die Takte, in denen Viertel- und Achteltriolen gemischt sind: Sie zeigen, wie beide "
         "zusammenhängen."),
        ("Čtvrťová triola dělí dvě doby na tři stejné noty. Jen první z nich padne na dobu, další "
         "dvě leží mezi dobami. Představte si přes dvě doby šest triolových osmin a hrajte každou "
         "druhou. Stejným způsobem dělí půlová triola celý takt.",
         "cvičte takty, které kombinují čtvrťové a osminové trioly: ukazují, jak spolu "
         "souvisejí."))

    add("16 Sechsachtel 6-8 .RHL", 5, steps_of(g["six_eight"], (-8, 12), drum_for_metre),
        "6/8 time",
        "Der 6/8-Takt",
        "Šestiosminový takt",
        ("6/8 time has six eighths in two groups of three: ONE two three FOUR five six. The main "
         "beat is the dotted quarter. Quarter and eighth give the rocking rhythm of a jig or a "
         "barcarole, the dotted eighth with a sixteenth and an eighth the siciliano rhythm. The "
         "metronome clicks on every eighth.",
         "feel two big beats in the bar, not six small ones."),
        ("Der 6/8-Takt hat sechs Achtel in zwei Dreiergruppen: EINS zwei drei VIER fünf sechs. "
         "Der Hauptschlag ist die punktierte Viertel. Viertel und Achtel ergeben den wiegenden "
         "Rhythmus einer Gigue oder Barkarole, punktierte Achtel mit Sechzehntel und Achtel den "
         "Siciliano-Rhythmus. Das Metronom klickt auf jede Achtel.",
         "Spüre zwei große Schläge pro Takt, nicht sechs kleine."),
        ("Šestiosminový takt má šest osmin ve dvou skupinách po třech: RAZ dva tři ČTYŘI pět "
         "šest. Hlavní dobou je tečkovaná čtvrťová nota. Čtvrťová nota a osmina dávají houpavý "
         "rytmus gigue nebo barkaroly, tečkovaná osmina se šestnáctinou a osminou rytmus siciliany. "
         "Metronom klepe na každou osminu.",
         "vnímejte v taktu dvě velké doby, ne šest malých."))

    add("17 Zwoelfachtel 12-8 .RHL", 6, steps_of(g["twelve_eight"], (-6, 10), "SlowRock.drm"),
        "12/8 time",
        "Der 12/8-Takt",
        "Dvanáctiosminový takt",
        ("12/8 time has four groups of three eighths: the four main beats of a slow blues or a "
         "rock ballad, each divided into three. Quarter-and-eighth figures and dotted quarters "
         "fill the groups. The slow rock pattern plays the typical triplet feel.",
         "accent the first eighth of every group: ONE two three TWO two three THREE two three "
         "FOUR two three."),
        ("Der 12/8-Takt hat vier Gruppen aus drei Achteln: die vier Hauptschläge eines langsamen "
         "Blues oder einer Rockballade, jeder in drei Teile geteilt. Figuren aus Viertel und "
         "Achtel und punktierte Viertel füllen die Gruppen. Das Slow-Rock-Pattern spielt das "
         "typische Triolengefühl.",
         "Betone die erste Achtel jeder Gruppe: EINS zwei drei ZWEI zwei drei DREI zwei drei "
         "VIER zwei drei."),
        ("Dvanáctiosminový takt má čtyři skupiny po třech osminách: čtyři hlavní doby pomalého "
         "blues nebo rockové balady, každou rozdělenou na tři díly. Skupiny vyplňují tečkované "
         "čtvrťové noty a figury ze čtvrťové noty a osminy. Bicí ve stylu slow rock hrají typický "
         "triolový pocit.",
         "zdůrazněte první osminu každé skupiny: RAZ dva tři DVA dva tři TŘI dva tři ČTYŘI dva "
         "tři."))

    add("18 Fuenfviertel 5-4 .RHL", 4, steps_of(g["five_four"], (-8, 12)),
        "5/4 time",
        "Der 5/4-Takt",
        "Pětičtvrťový takt",
        ("A bar of 5/4 has five beats, mostly felt as 3 + 2 or 2 + 3. Quarters, halves, dotted "
         "halves and eighths show you how the bar is grouped. Count all five beats: the bar is "
         "longer than you are used to, and the first beat tends to come too early.",
         "for a 3 + 2 bar simply count 1 2 3 1 2."),
        ("Ein 5/4-Takt hat fünf Schläge, meist gefühlt als 3 + 2 oder 2 + 3. Viertel, Halbe, "
         "punktierte Halbe und Achtel zeigen dir die Gliederung. Zähle alle fünf Schläge mit: "
         "Der Takt ist länger, als du es gewohnt bist, und der erste Schlag kommt leicht zu früh.",
         "Zähle bei 3 + 2 einfach 1 2 3 1 2."),
        ("Pětičtvrťový takt má pět dob, které se obvykle vnímají jako 3 + 2 nebo 2 + 3. "
         "Čtvrťové, půlové, tečkované půlové a osminové noty vám ukážou, jak je takt členěný. "
         "Počítejte všech pět dob: takt je delší, než jste zvyklí, a první doba má sklon přijít "
         "příliš brzy.",
         "u taktu 3 + 2 počítejte jednoduše 1 2 3 1 2."))

    add("20 Zwei Haende zusammen 4-4 .RHL", 6,
        steps_of(g["hands_together"], (-4, 8), drum_for_metre),
        "Two hands together",
        "Zwei Hände zusammen",
        "Obě ruce současně",
        ("Now the bar has two staves: the upper one for the right hand, the lower one for the "
         "left. In this lesson both hands first play the same rhythm; later the left hand plays "
         "fewer notes, on the main beats. Tap the upper staff with any letter key and the lower "
         "staff with the keys 1 to 5 (on a MIDI keyboard the left hand plays below the B flat "
         "under middle C). The staves may be swapped at random, so read carefully.",
         "the taps of both hands should sound as one."),
        ("Der Takt hat jetzt zwei Notenzeilen: die obere für die rechte Hand, die untere für "
         "die linke. In dieser Lektion spielen beide Hände zuerst denselben Rhythmus, später "
         "spielt die linke Hand weniger Noten auf den Hauptschlägen. Tippe die obere Notenzeile "
         "mit einer beliebigen Buchstabentaste und die untere mit den Tasten 1 bis 5 (auf einem "
         "MIDI-Keyboard spielt die linke Hand unterhalb des kleinen b). Die Notenzeilen können "
         "zufällig vertauscht sein, lies also genau.",
         "Die Anschläge beider Hände sollen wie einer klingen."),
        ("Takt má nyní dvě osnovy: horní pro pravou ruku a dolní pro levou. V této lekci hrají "
         "obě ruce nejprve stejný rytmus, později levá ruka hraje méně not na hlavních dobách. "
         "Horní osnovu ťukejte libovolnou klávesou s písmenem, dolní klávesami 1 až 5 (na MIDI "
         "klaviatuře hraje levá ruka pod tónem malé b). Osnovy se mohou náhodně prohodit, čtěte "
         "proto pozorně.",
         "ťuknutí obou rukou mají znít jako jedno."))

    add("21 Zwei Haende abwechselnd 4-4 .RHL", 7,
        steps_of(g["hands_alternating"], (-6, 8), drum_for_metre),
        "Two hands alternating",
        "Zwei Hände abwechselnd",
        "Obě ruce střídavě",
        ("The hands take turns: where one plays, the other rests. Together the two staves make "
         "one continuous rhythm, like a drummer playing with two sticks. Watch the rests of each "
         "staff; they show when it is the other hand's turn.",
         "first tap the combined rhythm with one hand, then share it out between both hands."),
        ("Die Hände wechseln sich ab: Wo die eine spielt, hat die andere Pause. Zusammen ergeben "
         "die beiden Notenzeilen einen durchgehenden Rhythmus, wie bei einem Schlagzeuger mit zwei "
         "Stöcken. Achte auf die Pausen jeder Notenzeile; sie zeigen, wann die andere Hand an der "
         "Reihe ist.",
         "Tippe zuerst den gemeinsamen Rhythmus mit einer Hand und verteile ihn dann auf beide "
         "Hände."),
        ("Ruce se střídají: kde hraje jedna, má druhá pomlku. Dohromady tvoří obě osnovy jeden "
         "souvislý rytmus, jako když bubeník hraje dvěma paličkami. Sledujte pomlky v každé "
         "osnově; ukazují, kdy je na řadě druhá ruka.",
         "nejprve ťukejte společný rytmus jednou rukou, pak ho rozdělte mezi obě ruce."))

    add("22 Zwei Haende unabhaengig 4-4 .RHL", 7,
        steps_of(g["hands_independent"], (-4, 8), drum_for_metre),
        "Two hands independent",
        "Zwei Hände unabhängig",
        "Obě ruce nezávisle",
        ("Each hand plays a rhythm of its own: a steady pulse in one hand against syncopations, "
         "dotted notes, triplets or sixteenths in the other, up to three against two. In some "
         "syncopations not even beat 3 has a note of its own: the steady hand shows you where it "
         "is. This is the highest level of coordination. Learn each hand alone, then put them "
         "together very slowly.",
         "in three against two the notes of both hands meet only on the beat; in between they "
         "take turns: triplet note, eighth, triplet note."),
        ("Jede Hand spielt ihren eigenen Rhythmus: ein gleichmäßiger Puls in der einen Hand gegen "
         "Synkopen, punktierte Noten, Triolen oder Sechzehntel in der anderen, bis hin zu drei "
         "gegen zwei. In manchen Synkopen hat nicht einmal Schlag 3 eine eigene Note: Die "
         "gleichmäßige Hand zeigt dir, wo er liegt. Das ist die höchste Stufe der Koordination. "
         "Lerne jede Hand allein und setze sie dann sehr langsam zusammen.",
         "Bei drei gegen zwei treffen sich die Noten beider Hände nur auf dem Schlag; dazwischen "
         "wechseln sie sich ab: Triolennote, Achtel, Triolennote."),
        ("Každá ruka hraje vlastní rytmus: stálý puls v jedné ruce proti synkopám, tečkovaným "
         "notám, triolám nebo šestnáctinám ve druhé, až po tři proti dvěma. V některých synkopách "
         "nemá vlastní notu ani 3. doba: stálá ruka vám ukáže, kde leží. To je nejvyšší stupeň "
         "koordinace. Naučte se každou ruku zvlášť a pak je velmi pomalu spojte.",
         "při hře tří proti dvěma se noty obou rukou setkávají jen na době; mezi dobami se "
         "střídají: nota trioly, osmina, nota trioly."))

    add("24 Quintaloop Achtel Syncopen triolosch5-4 .RHL", 7,
        steps_of(g["five_four_groove"], (-6, 10), "Quintaloop.drm"),
        "Quintaloop: eighths, syncopation and triplets in 5/4",
        "Quintaloop: Achtel, Synkopen und Triolen im 5/4-Takt",
        "Quintaloop: osminy, synkopy a trioly v pětičtvrťovém taktu",
        ("The final challenge: eighths, syncopation and triplets in 5/4 over a groove with a "
         "triplet feel, the quintaloop. In this feel every beat divides into three, so the swung "
         "eighths are written as a triplet quarter and a triplet eighth. Where the short note is "
         "tied over to the next beat, it anticipates that beat: a syncopation. Keep the grouping "
         "of the bar in mind (3 + 2 beats) and read ahead. Everything you have learned comes "
         "together here.",
         "listen to the drum loop for a few bars before you start tapping: its hi-hat plays the "
         "short notes of the swing."),
        ("Die Abschlussprüfung: Achtel, Synkopen und Triolen im 5/4-Takt über einem Groove mit "
         "Triolengefühl, dem Quintaloop. In diesem Gefühl teilt sich jeder Schlag in drei, "
         "deshalb werden die geswingten Achtel als Triolenviertel und Triolenachtel geschrieben. "
         "Wo die kurze Note zum nächsten Schlag hinübergebunden ist, nimmt sie diesen Schlag "
         "vorweg: eine Synkope. Behalte die Gliederung des Taktes im Kopf (3 + 2 Schläge) und "
         "lies voraus. Hier kommt alles zusammen, was du gelernt hast.",
         "Hör dir den Drum-Loop ein paar Takte lang an, bevor du zu tippen beginnst: Seine Hi-Hat "
         "spielt die kurzen Noten des Swings."),
        ("Závěrečná zkouška: osminy, synkopy a trioly v pětičtvrťovém taktu nad groovem "
         "s triolovým pocitem, quintaloopem. V tomto pocitu se každá doba dělí na tři, proto jsou "
         "swingové osminy zapsány jako triolová čtvrťová nota a triolová osmina. Kde je krátká "
         "nota převázána ligaturou na další dobu, předjímá tuto dobu: to je synkopa. Mějte stále "
         "na paměti členění taktu (3 + 2 doby) a čtěte dopředu. Tady se spojuje všechno, co jste "
         "se naučili.",
         "než začnete ťukat, poslechněte si několik taktů smyčky bicích: její hi-hat hraje krátké "
         "noty swingu."))
    return out


def demo_lessons():
    first = [1, 4, 2, 5, 6, 3]
    second = [183, 206, 231, 256, 281, 299, 321, 333, 401, 430]
    return [
        Lesson("DemoLektion_I.RHL", 1, steps_of(first, (-4, 8)),
               {"EN": "Demo lesson I: first steps", "DE": "Demolektion I: erste Schritte",
                "CZ": "Ukázková lekce I: první kroky"},
               texts(("A short first look with the first three note values: a quarter note "
                      "lasts one beat, a half note two beats and a whole note four beats. Use it "
                      "to get to know the program: start the lesson, listen to the metronome and "
                      "tap the notes on the computer keyboard.",
                      "switch on the rhythm tones to hear how each bar should sound."),
                     ("Ein kurzer erster Blick mit den ersten drei Notenwerten: Eine Viertelnote "
                      "dauert einen Schlag, eine Halbe zwei und eine Ganze vier Schläge. Lerne "
                      "damit das Programm kennen: Starte die Lektion, hör auf das Metronom und "
                      "tippe die Noten auf der Computertastatur.",
                      "Schalte die Rhythmustöne ein, um zu hören, wie jeder Takt klingen soll."),
                     ("Krátká ukázka s prvními třemi notovými hodnotami: čtvrťová nota trvá "
                      "jednu dobu, půlová nota dvě doby a celá nota čtyři doby. Seznamte se s její "
                      "pomocí s programem: spusťte lekci, poslouchejte metronom a ťukejte noty na "
                      "klávesnici počítače.",
                      "zapněte rytmické tóny a uslyšíte, jak má každý takt znít."))),
        Lesson("DemoLektion_II.RHL", 7,
               steps_of(second, (-4, 8), drum_for_metre),
               {"EN": "Demo lesson II: advanced rhythms",
                "DE": "Demolektion II: fortgeschrittene Rhythmen",
                "CZ": "Ukázková lekce II: pokročilé rytmy"},
               texts(("A mixed round through the advanced lessons: sixteenths, syncopation, "
                      "triplets, 6/8, "
                      "12/8 and 5/4 time and playing with both hands. In a bar with two staves "
                      "tap the lower staff with the keys 1 to 5 and the upper staff with any "
                      "other key.",
                      "when a bar feels too hard, lower the tempo with the tempo slider."),
                     ("Eine gemischte Runde durch die fortgeschrittenen Lektionen: Sechzehntel, "
                      "Synkopen, "
                      "Triolen, 6/8-, 12/8- und 5/4-Takt und das Spiel mit beiden Händen. In "
                      "einem Takt mit zwei Notenzeilen tippst du die untere mit den Tasten 1 bis 5 "
                      "und die obere mit jeder anderen Taste.",
                      "Wenn dir ein Takt zu schwer ist, verringere das Tempo mit dem "
                      "Temporegler."),
                     ("Průřez pokročilými lekcemi: šestnáctiny, synkopy, trioly, šestiosminový, "
                      "dvanáctiosminový a pětičtvrťový takt a hra oběma rukama. V taktu se dvěma "
                      "osnovami ťukejte dolní osnovu klávesami 1 až 5 a horní kteroukoli jinou "
                      "klávesou.",
                      "když je pro vás takt příliš těžký, snižte tempo posuvníkem tempa."))),
    ]


def list_lessons():
    """The list lessons the program rewrites (the recent bars, the search result). The ini store
    writes them back one byte per character, so characters beyond ISO-8859-1 are kept as HTML
    character references; these texts are only ever shown on the lesson page."""
    def steps(numbers):
        return [(bar_name(n), "", "") for n in numbers]

    return [
        Lesson("New.rhla", 0, steps([1] * 5),
               {"EN": "Last saved bar", "DE": "Zuletzt gespeicherter Takt",
                "CZ": "Naposledy uložený takt"},
               texts(("Practise the bar you saved last in the bar editor. Each time you save a "
                      "bar, the program enters it into all five steps of this exercise.",
                      "the bar is played at the tempo it was saved with."),
                     ("Übe den Takt, den du zuletzt im Takteditor gespeichert hast. Bei jedem "
                      "Speichern trägt das Programm ihn in alle fünf Schritte dieser Übung ein.",
                      "Der Takt erklingt in dem Tempo, mit dem er gespeichert wurde."),
                     ("Procvičte takt, který jste naposledy uložili v editoru taktů. Při každém "
                      "uložení ho program zapíše do všech pěti kroků tohoto cvičení.",
                      "takt zazní v tempu, se kterým byl uložen."))),
        Lesson("Last5.rhla", 0, steps([1, 2, 4, 5, 6]),
               {"EN": "Last five saved bars", "DE": "Die fünf zuletzt gespeicherten Takte",
                "CZ": "Posledních pět uložených taktů"},
               texts(("Practise the five bars you saved last in the bar editor, the newest one "
                      "first. The list is brought up to date each time you save a bar.",
                      "the bars are played at the tempo they were saved with."),
                     ("Übe die fünf Takte, die du zuletzt im Takteditor gespeichert hast, den "
                      "neuesten zuerst. Die Liste wird bei jedem Speichern auf den neuesten Stand "
                      "gebracht.",
                      "Die Takte erklingen in dem Tempo, mit dem sie gespeichert wurden."),
                     ("Procvičte pět taktů, které jste naposledy uložili v editoru taktů, "
                      "nejnovější jako první. Seznam se aktualizuje při každém uložení taktu.",
                      "takty zazní v tempu, se kterým byly uloženy.")),
               order=1),
        Lesson("Search.rhla", 0, steps([1, 4, 31, 51, 96]),
               {"EN": "Preselected bars", "DE": "Vorausgewählte Takte", "CZ": "Předvybrané takty"},
               texts(("Practise the bars that your last search in the preselection view found. "
                      "The exercise is written anew after every search that finds between 5 and "
                      "98 bars.",
                      "set the tempo range and the drum pattern in the preselection view before "
                      "you search."),
                     ("Übe die Takte, die deine letzte Suche in der Vorauswahl gefunden hat. Die "
                      "Übung wird nach jeder Suche neu geschrieben, die zwischen 5 und 98 Takte "
                      "findet.",
                      "Stelle Tempobereich und Schlagzeugmuster in der Vorauswahl ein, bevor du "
                      "suchst."),
                     ("Procvičte takty, které našlo vaše poslední hledání v předvýběru. Cvičení se "
                      "znovu zapíše po každém hledání, které najde 5 až 98 taktů.",
                      "rozsah tempa a doprovod bicích nastavte v předvýběru ještě před "
                      "hledáním."))),
    ]


# ----------------------------------------------------------------------------------------------
# Output
# ----------------------------------------------------------------------------------------------

def demo_bar():
    bar = Bar(1000, "q e e dq e; h h", tempo=72)
    return "\r\n".join(bar.lines()) + "\r\n"


def check_structure(bars):
    numbers = [b.number for b in bars]
    expected = list(range(1, 351)) + list(range(400, 490)) + [897, 898, 899, 999]
    if numbers != expected:
        raise ValueError("the collection's bar numbers are not as planned")


def step_pattern(bar, name):
    """The pattern a step plays: its own, or for an empty name the one a run takes by the
    metre (none in the eighth-note metres)."""
    if name or bar.denominator != 4:
        return name
    if bar.numerator in (2, 8):
        return "4beat.drm"
    return "3beat.drm" if bar.numerator == 6 else "%dbeat.drm" % bar.numerator


def check_step_drums(all_lessons, patterns):
    """Every step's pattern fits its bar. A run queues the pattern from the bar's start, once
    more from the pattern's end when it is shorter than the bar, and cuts it at the bar's end:
    so no hit may lie past the bar, and a shorter pattern must be half the bar. A pattern on the
    triplet grid goes only with bars that hold triplets."""
    by_name = {p.name: p for p in patterns}
    for lesson in all_lessons:
        for k, (bar_file, _, name) in enumerate(lesson.steps, 1):
            bar = BARS[int(bar_file[8:-4])]
            drum = step_pattern(bar, name)
            if not drum:
                continue
            where = "%s step %d (bar %d)" % (lesson.file_name, k, bar.number)
            if drum not in by_name:
                raise ValueError("%s: no pattern %s" % (where, drum))
            pattern = by_name[drum]
            if any(t >= bar.ticks for t, _, _ in pattern.hits):
                raise ValueError("%s: %s has hits past the bar" % (where, drum))
            if pattern.length < bar.ticks and pattern.length * 2 != bar.ticks:
                raise ValueError("%s: %s does not fill the bar" % (where, drum))
            if any(t % 6 for t, _, _ in pattern.hits) and not any(
                    n.length in TRIPLET_LENGTHS for n in bar.notes):
                raise ValueError("%s: %s grooves in triplets over a bar without" % (where, drum))


def check_installed(patterns):
    """Setup.Lst (kept by hand) installs every pattern into the data folder."""
    with open(os.path.join(DATA, "Setup.Lst"), encoding="utf-8") as f:
        listed = set(line.strip() for line in f)
    missing = [p.name for p in patterns if p.name not in listed]
    if missing:
        raise ValueError("Setup.Lst does not install " + ", ".join(missing))


def main():
    check = sys.argv[1:] == ["--check"]
    if sys.argv[1:] and not check:
        sys.exit("usage: make_content.py [--check]")
    bars = all_bars()
    check_structure(bars)
    BARS.update((b.number, b) for b in bars)

    shipped = lessons()
    patterns = drum_patterns()
    check_step_drums(shipped + demo_lessons() + list_lessons(), patterns)
    check_installed(patterns + [demo_pattern()])

    files = {"Gesamt.tkt": collection_text().encode("utf-8")}
    for lesson in shipped + demo_lessons():
        files[lesson.file_name] = lesson.text().encode("utf-8")
    for lesson in list_lessons():
        text = lesson.text(with_level=False, escape_beyond_latin1=True)
        files[lesson.file_name] = text.encode("utf-8")
    names = "".join(lesson.file_name + "\r\n" for lesson in shipped)
    files["UebungsListe.Lst"] = b"\xef\xbb\xbf" + names.encode("utf-8")
    files["Demo_Takt.tkt"] = demo_bar().encode("utf-8")
    for pattern in patterns + [demo_pattern()]:
        files[pattern.name] = pattern.text().encode("utf-8")

    if check:
        # Whether data/ holds what this script writes.
        stale = []
        for name, data in sorted(files.items()):
            try:
                with open(os.path.join(DATA, name), "rb") as f:
                    same = f.read() == data
            except OSError:
                same = False
            if not same:
                stale.append(name)
        if stale:
            sys.exit("not as generated: " + ", ".join(stale))
        print("data/ holds the generated content")
        return
    for name, data in files.items():
        with open(os.path.join(DATA, name), "wb") as f:
            f.write(data)
    print("%d bars, %d lessons, %d drum patterns written to %s"
          % (len(bars), len(shipped), len(patterns), DATA))


if __name__ == "__main__":
    main()
