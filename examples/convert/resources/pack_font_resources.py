#!/usr/bin/env python3
"""Packs the table of one code page into a font resource file, "FontRes.bin".

A build helper for the example and the tests: a real host brings a file with its own, much larger tables.
Needs the `zip` program, because Python cannot write encrypted archives.
"""

import argparse
import struct
import subprocess
import tempfile
from collections import namedtuple
from pathlib import Path
from xml.etree import ElementTree

GCGID_TABLE = 1
CONFIGURATION = 2
GLYPH_NAMES = 0x10000

HEADER = struct.Struct("<4s8xi")  # magic, number of entries
ENTRY = struct.Struct("<4xiii")  # resource identifier, offset, length

Character = namedtuple("Character", "code gcgid unicode glyph_name")


def read_characters(table):
    lines = table.read_text(encoding="utf-8").splitlines()
    return [Character(*line.split("\t")) for line in lines if line and not line.startswith("#")]


def build_documents(characters):
    gcgids = ElementTree.Element("characters")
    glyph_names = ElementTree.Element("glyphs")
    for character in characters:
        ElementTree.SubElement(gcgids, "character", GCGID=character.gcgid, Unicode=character.unicode)
        ElementTree.SubElement(glyph_names, "glyph", Unicode=character.unicode, name=character.glyph_name)

    configuration = ElementTree.Element("configuration")
    ElementTree.SubElement(configuration, "character-table")
    ElementTree.SubElement(configuration, "special-table")
    return {GCGID_TABLE: gcgids, CONFIGURATION: configuration, GLYPH_NAMES: glyph_names}


def encrypt(root, password):
    """The bytes of an encrypted ZIP archive whose only entry is the document."""
    with tempfile.TemporaryDirectory() as folder:
        document, archive = Path(folder, "resource.xml"), Path(folder, "resource.zip")
        ElementTree.ElementTree(root).write(document, encoding="UTF-8", xml_declaration=True)
        # Not check=True, whose traceback would print the command and the password in it.
        if subprocess.run(["zip", "-qjX", "-P", password, archive, document]).returncode != 0:
            raise SystemExit("zip could not pack the resource")
        return archive.read_bytes()


def pack(archives):
    table = HEADER.pack(b"ZOLK", len(archives))
    offset = HEADER.size + ENTRY.size * len(archives)
    for identifier, archive in archives.items():
        table += ENTRY.pack(identifier, offset, len(archive))
        offset += len(archive)
    return table + b"".join(archives.values())


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("table", type=Path, help="tab-separated: code point, GCGID, Unicode, glyph name")
    parser.add_argument("password_file", type=Path, help="holds the archive password and nothing else")
    parser.add_argument("output", type=Path)
    arguments = parser.parse_args()

    password = arguments.password_file.read_text(encoding="utf-8").rstrip("\n")
    documents = build_documents(read_characters(arguments.table))
    archives = {identifier: encrypt(root, password) for identifier, root in documents.items()}
    arguments.output.parent.mkdir(parents=True, exist_ok=True)
    arguments.output.write_bytes(pack(archives))


if __name__ == "__main__":
    main()
