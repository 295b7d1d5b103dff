"""Offensive and function-word lists kept by others, in the five-letter
subsets that the level words are checked against.

The subsets live in tools/wordcontent/reference/<kind>/<code>.txt, folded
like the game's words, so that the generator and the C++ content tests
read the same thing without any download. `refresh()` (run through
tools/wordcontent/refresh-reference) rebuilds them from the pinned
packages: npm tarballs are fetched with `npm pack` and checked against
their pinned SHA-512, and the Snowball lists are read from the installed
Debian package through perl.
"""

import base64
import hashlib
import json
import os
import subprocess
import tarfile
import tempfile

from letters import fold

HERE = os.path.dirname(os.path.abspath(__file__))
FOLDER = os.path.join(HERE, "reference")
# "offensive2": a second offensive-word list, for what the first misses.
KINDS = ("offensive", "offensive2", "function")

NAUGHTY = ("naughty-words", "1.2.0",
           "sha512-0iadX6fN+3NsfvIRtWmmpEX9VsoIQ6n9FwyIxmew9w5yzFNqMgs/Ky0eAC/z5xXSHtqlVoByiovdROikwH9SXQ==")
STOPWORDS_ISO = ("stopwords-iso", "1.1.0",
                 "sha512-I6GPS/E0zyieHehMRPQcqkiBMJKGgLta+1hREixhoLPqEA0AlVFiC43dl8uPpmkkeRdDMzYRWFWk5/l9x7nmNg==")
SNOWBALL = ("liblingua-stopwords-perl", "0.12-2")
# The second offensive-word list: lists of about 130 words in each of our
# seven languages, partly translated from an English list, so it also holds
# plain words that share a vulgar sense (cock, dyke); leaving those out of
# the level words costs little, and they stay accepted guesses.
SOAP = ("washyourmouthoutwithsoap", "1.0.2",
        "sha512-N008S6j3VoPgjUwvW1Q2roTYg9Xuy1LfR/R4BdjddhzM8YBNgIR4FpSQ9zVmNkvpi/fS9cfAQLSjWKXE3wQ1zA==")

# Where each language's function words come from. The Snowball lists hold
# exactly the closed classes (articles, pronouns, prepositions, conjunctions
# and every form of the auxiliary and modal verbs). stopwords-iso merges
# several collections and for these six also lists common content words
# (WORLD, THING, MONDO, NOITE, GENTE), so it serves only Turkish, for which
# Snowball has no list.
FUNCTION_SOURCE = {"en": "snowball", "es": "snowball", "de": "snowball", "fr": "snowball",
                   "it": "snowball", "pt": "snowball", "tr": "stopwords-iso"}

HEADER = {
    "offensive": "# Five-letter words of the {code} list of naughty-words {version} (CC-BY-4.0,\n"
                 "# LICENSE-naughty-words.txt), folded to the game's letters.\n",
    "offensive2": "# Five-letter words of the {code} list of washyourmouthoutwithsoap {version}\n"
                  "# (MIT, LICENSE-washyourmouthoutwithsoap.txt), folded to the game's letters.\n",
    "snowball": "# Five-letter words of the {code} Snowball stop-word list, from Debian's\n"
                "# liblingua-stopwords-perl {version} (Artistic or GPL-1+,\n"
                "# LICENSE-lingua-stopwords.txt), folded to the game's letters.\n",
    "stopwords-iso": "# Five-letter words of the {code} list of stopwords-iso {version} (MIT,\n"
                     "# LICENSE-stopwords-iso.txt), folded to the game's letters.\n",
}


def path(kind, code):
    return os.path.join(FOLDER, kind, code + ".txt")


def load(kind, code):
    words = set()
    with open(path(kind, code), encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                words.add(line)
    return words


def five_letter_subset(words, code):
    out = set()
    for w in words:
        folded = fold(w.strip(), code)
        if folded is not None and len(folded) == 5:
            out.add(folded)
    return sorted(out)


def _npm_package(name, version, integrity, workdir):
    """Unpacks the pinned npm tarball and returns its package folder."""
    subprocess.run(["npm", "pack", "--silent", f"{name}@{version}"], cwd=workdir, check=True,
                   capture_output=True)
    tgz = os.path.join(workdir, f"{name}-{version}.tgz")
    with open(tgz, "rb") as f:
        digest = "sha512-" + base64.b64encode(hashlib.sha512(f.read()).digest()).decode()
    if digest != integrity:
        raise RuntimeError(f"{name}@{version}: tarball differs from the pinned integrity")
    target = os.path.join(workdir, name)
    with tarfile.open(tgz) as t:
        t.extractall(target, filter="data")
    return os.path.join(target, "package")


def _snowball(code):
    version = subprocess.run(["dpkg-query", "-W", "-f=${Version}", SNOWBALL[0]],
                             capture_output=True, text=True).stdout
    if version != SNOWBALL[1]:
        raise RuntimeError(f"{SNOWBALL[0]}: pinned {SNOWBALL[1]}, installed {version or 'none'}")
    out = subprocess.run(
        ["perl", "-CO", "-MLingua::StopWords=getStopWords", "-e",
         'print "$_\\n" for sort keys %{getStopWords($ARGV[0], "UTF-8")}', code],
        capture_output=True, text=True, check=True)
    return out.stdout.split()


MIT = """stopwords-iso (https://github.com/stopwords-iso/stopwords-iso), released by
its contributors under the MIT licence, as its package.json states:

Permission is hereby granted, free of charge, to any person obtaining a copy
of this software and associated documentation files (the "Software"), to deal
in the Software without restriction, including without limitation the rights
to use, copy, modify, merge, publish, distribute, sublicense, and/or sell
copies of the Software, and to permit persons to whom the Software is
furnished to do so, subject to the following conditions:

The above copyright notice and this permission notice shall be included in all
copies or substantial portions of the Software.

THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR
IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY,
FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE
AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER
LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM,
OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE
SOFTWARE.
"""


def _write_licences():
    with open(os.path.join(FOLDER, "LICENSE-stopwords-iso.txt"), "w", encoding="utf-8") as f:
        f.write(MIT)
    with open(os.path.join(FOLDER, "LICENSE-lingua-stopwords.txt"), "w", encoding="utf-8") as f:
        for src in ("/usr/share/doc/liblingua-stopwords-perl/copyright",
                    "/usr/share/common-licenses/Artistic"):
            with open(src, encoding="utf-8") as s:
                f.write(s.read() + "\n")


def _write_list(kind, code, words, header):
    os.makedirs(os.path.join(FOLDER, kind), exist_ok=True)
    with open(path(kind, code), "w", encoding="utf-8", newline="\n") as f:
        f.write(header)
        f.writelines(w + "\n" for w in five_letter_subset(words, code))


def refresh_second_offensive(codes, work):
    soap = _npm_package(*SOAP, work)
    with open(os.path.join(soap, "LICENSE"), encoding="utf-8") as src, \
            open(os.path.join(FOLDER, "LICENSE-washyourmouthoutwithsoap.txt"), "w",
                 encoding="utf-8") as dst:
        dst.write(src.read())
    with open(os.path.join(soap, "data", "build.json"), encoding="utf-8") as f:
        lists = json.load(f)
    for code in codes:
        _write_list("offensive2", code, lists[code],
                    HEADER["offensive2"].format(code=code, version=SOAP[1]))


def refresh(codes):
    with tempfile.TemporaryDirectory() as work:
        refresh_second_offensive(codes, work)
        naughty = _npm_package(*NAUGHTY, work)
        iso = _npm_package(*STOPWORDS_ISO, work)
        with open(os.path.join(iso, "stopwords-iso.json"), encoding="utf-8") as f:
            iso_lists = json.load(f)
        os.makedirs(FOLDER, exist_ok=True)
        with open(os.path.join(naughty, "LICENSE"), encoding="utf-8") as src, \
                open(os.path.join(FOLDER, "LICENSE-naughty-words.txt"), "w",
                     encoding="utf-8") as dst:
            dst.write(src.read())
        _write_licences()
        for code in codes:
            with open(os.path.join(naughty, code + ".json"), encoding="utf-8") as f:
                offensive = json.load(f)
            source = FUNCTION_SOURCE[code]
            function = _snowball(code) if source == "snowball" else iso_lists[code]
            version = SNOWBALL[1] if source == "snowball" else STOPWORDS_ISO[1]
            _write_list("offensive", code, offensive,
                        HEADER["offensive"].format(code=code, version=NAUGHTY[1]))
            _write_list("function", code, function,
                        HEADER[source].format(code=code, version=version))
