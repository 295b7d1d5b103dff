#!/usr/bin/env python3
"""Regenerates the word content of every language under Data/.

Run through tools/build-data; see tools/README.md."""

import argparse
import json
import os
import subprocess
import sys
from concurrent.futures import ProcessPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import frequency       # noqa: E402
import levels          # noqa: E402
import reference       # noqa: E402
import tutorial        # noqa: E402
import wordlists       # noqa: E402
from baseforms import BaseForms  # noqa: E402
from languages import CODES, DICT, HUNSPELL, LANGUAGES  # noqa: E402
from sources_doc import write_sources  # noqa: E402

REPO = os.path.dirname(os.path.dirname(HERE))
# WORDVEIL_EXPLAIN=1 also writes explain/<code>.txt beside Data/: the ranked
# candidates and why each frequent word was left out (a review aid).
EXPLAIN = os.environ.get("WORDVEIL_EXPLAIN") == "1"


class BuildError(Exception):
    pass


def installed_version(package):
    try:
        out = subprocess.run(["dpkg-query", "-W", "-f=${Status}|${Version}", package],
                             capture_output=True, text=True, check=False)
    except FileNotFoundError:
        raise BuildError("dpkg-query is missing: this tool reads Debian packages")
    status, _, version = out.stdout.partition("|")
    return version if out.returncode == 0 and "installed" in status.split() else None


def check_versions(langs):
    wrong = []
    for lang in langs:
        for src in lang.sources:
            have = installed_version(src.package)
            if have != src.version:
                wrong.append(f"  {src.package}: pinned {src.version}, installed {have or 'none'}")
    if wrong:
        raise BuildError("installed sources differ from the pinned versions:\n" + "\n".join(wrong)
                         + "\nInstall the pinned versions (tools/README.md), or move the pins in "
                         "tools/wordcontent/languages.py and review the regenerated lists.")


def check_keyboard(lang, accepted):
    rows = lang.keyboard
    keys = [k for row in rows for k in row]
    letters = [k for k in keys if not k.startswith("{")]
    problems = []
    if keys.count("{ENTER}") != 1 or keys.count("{DELETE}") != 1:
        problems.append("needs exactly one {ENTER} and one {DELETE}")
    elif rows[-1][0] != "{ENTER}" or rows[-1][-1] != "{DELETE}":
        problems.append("{ENTER} must open and {DELETE} close the last row")
    doubles = sorted({k for k in letters if letters.count(k) > 1})
    if doubles:
        problems.append(f"keys appear twice: {' '.join(doubles)}")
    used = {c for w in accepted for c in w}
    if used - set(letters):
        problems.append(f"letters without a key: {' '.join(sorted(used - set(letters)))}")
    if set(letters) - used:
        problems.append(f"keys for letters no word uses: {' '.join(sorted(set(letters) - used))}")
    if problems:
        raise BuildError(f"{lang.code} keyboard: " + "; ".join(problems))


def collect(lang):
    """The accepted words and dictionary entries of one language."""
    collected = wordlists.Collected()
    names = None
    if lang.code == "de":
        names = wordlists.english_names(HUNSPELL + "en_US.aff", HUNSPELL + "en_US.dic")
    wordlists.collect_hunspell(collected, lang.code, HUNSPELL + lang.hunspell + ".aff",
                               HUNSPELL + lang.hunspell + ".dic", names)
    for path in lang.word_lists:
        wordlists.collect_plain_list(collected, lang.code, path)
    return collected


def build_language(lang):
    """Everything for one language; returns the files to write and a summary."""
    collected = collect(lang)
    freq = frequency.load(lang.code)
    names = wordlists.english_names(HUNSPELL + "en_US.aff", HUNSPELL + "en_US.dic",
                                    [DICT + "american-english-huge"]) \
        if lang.code == "de" else frozenset()
    spanish = frequency.load("es") if lang.code == "pt" else None
    base_forms = BaseForms(lang.code, collected, names, spanish)
    if lang.code == "tr":
        collected.accepted -= base_forms.misspelled_entries(levels.Uses(freq))
    accepted = collected.accepted
    check_keyboard(lang, accepted)

    blocked = {w: "hand blocklist" for w in
               levels.read_blocklist(os.path.join(HERE, "blocklists", lang.code + ".txt"))}
    for kind in reference.KINDS:
        blocked.update((w, kind + " list") for w in reference.load(kind, lang.code))
    rejected = {}
    ranked = levels.rank(lang.code, collected, freq, blocked, base_forms, rejected)
    with open(os.path.join(HERE, "tutorials", lang.code + ".json"), encoding="utf-8") as f:
        record = json.load(f)
    found = tutorial.problems(record, lang.code, accepted)
    if found:
        raise BuildError(f"{lang.code} tutorial: " + "; ".join(found))
    opening = levels.read_opening(os.path.join(HERE, "opening", lang.code + ".txt"))
    found = levels.opening_problems(opening, ranked, record["answer"])
    if found:
        raise BuildError(f"{lang.code} opening words: " + "; ".join(found))
    later = levels.later_words(lang.code, ranked, levels.read_opening(
        os.path.join(HERE, "later", lang.code + ".txt")))
    order = levels.play_order(lang.code, ranked, opening, later, record["answer"])

    folder = f"Data/{lang.code}/"
    files = {
        folder + "all_wordlist_5.txt": "".join(w + "\n" for w in sorted(accepted)),
        folder + f"levelwords_{lang.code}.txt": "".join(w + "\n" for w in order),
        folder + f"keyboard_{lang.code}.txt": "".join(" ".join(r) + "\n" for r in lang.keyboard),
        folder + f"tutorial_{lang.code}.json":
            json.dumps(record, ensure_ascii=False, indent=2) + "\n",
    }
    if EXPLAIN:
        report = [f"{w} {n} {why}" for w, (n, why) in
                  sorted(rejected.items(), key=lambda item: -item[1][0])]
        files[f"explain/{lang.code}.txt"] = "\n".join(
            ["# ranked candidates"] + ranked[:1000] + ["# left out, most frequent first"]
            + report[:3000]) + "\n"
    return lang.code, files, (len(accepted), len(order), order[:31])


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--only", nargs="*", choices=CODES,
                        help="rebuild only these languages (development aid)")
    parser.add_argument("--out", default=REPO, help="folder that holds Data/ (default: the repo)")
    args = parser.parse_args()
    langs = [lang for lang in LANGUAGES if not args.only or lang.code in args.only]
    try:
        check_versions(LANGUAGES)
        with ProcessPoolExecutor() as pool:
            results = list(pool.map(build_language, langs))
    except BuildError as e:
        print(f"build-data: {e}", file=sys.stderr)
        return 1
    for code, files, (n_accepted, n_levels, first) in results:
        for rel, text in files.items():
            path = os.path.join(args.out, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8", newline="\n") as f:
                f.write(text)
        short = f" (fewer than {levels.MINIMUM}: the attested base forms run out)" \
            if n_levels < levels.MINIMUM else ""
        print(f"{code}: {n_accepted} accepted, {n_levels} level words{short}; "
              f"tutorial slot {first[0]}, first: {' '.join(first[1:])}")
    write_sources(os.path.join(args.out, "Data"), LANGUAGES)
    return 0


if __name__ == "__main__":
    sys.exit(main())
