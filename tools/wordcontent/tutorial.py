"""Checks of the tutorial records written by hand in tools/wordcontent/tutorials/."""

FIELDS = ["languageShortCode", "firstWord", "secondWord", "thirdWord", "answer",
          "tutorialGuessInfo", "exampleFirstInfo", "mainInfo", "secondWordInfo",
          "thirdWordInfo", "endText"]

RIGHT, WRONG_PLACE, ABSENT = "right", "present", "absent"


def score(guess, answer):
    """Two-pass scoring: exact letters first, then present letters taken
    from what is left of the answer, leftmost guess letter first."""
    result = [ABSENT] * len(guess)
    pool = []
    for i, (g, a) in enumerate(zip(guess, answer)):
        if g == a:
            result[i] = RIGHT
        else:
            pool.append(a)
    for i, g in enumerate(guess):
        if result[i] != RIGHT and g in pool:
            result[i] = WRONG_PLACE
            pool.remove(g)
    return result


def problems(record, code, accepted):
    """Everything wrong with one record, as readable lines (empty when fine)."""
    found = []
    if list(record) != FIELDS:
        found.append(f"fields must be, in order: {', '.join(FIELDS)}")
        return found
    if record["languageShortCode"] != code:
        found.append(f"languageShortCode is {record['languageShortCode']!r}, not {code!r}")
    for key in ("firstWord", "secondWord", "thirdWord", "answer"):
        if record[key] not in accepted:
            found.append(f"{key} {record[key]!r} is not an accepted {code} word")
    for key in FIELDS[5:]:
        if not record[key].strip():
            found.append(f"{key} is empty")
    if not all(p in record["mainInfo"] for p in ("{0}", "{1}", "{2}")):
        found.append("mainInfo must hold the placeholders {0}, {1} and {2}")
    if found:
        return found
    # mainInfo names the second letter of the first word as right, the fifth
    # as in the word elsewhere and the first as absent; the words must agree.
    first = score(record["firstWord"], record["answer"])
    if (first[1], first[4], first[0]) != (RIGHT, WRONG_PLACE, ABSENT):
        found.append(f"firstWord scores {first}: letter 2 must be right, letter 5 "
                     "present elsewhere, letter 1 absent")
    shown = set(first) | set(score(record["thirdWord"], record["answer"]))
    if shown != {RIGHT, WRONG_PLACE, ABSENT}:
        found.append("the example rows do not show all three colours")
    if len({record[k] for k in ("firstWord", "secondWord", "thirdWord", "answer")}) != 4:
        found.append("the four tutorial words must differ")
    return found
