"""Writes a family backup file with an implementation of its own (the cryptography package and the
standard zipfile module), for the app to open: golden_backup.py OUTPUT PASSPHRASE KDF.

KDF is "scrypt" (N = 2^10, r = 8, p = 1) or "pbkdf2" (1,000 iterations of PBKDF2-HMAC-SHA256).
The children are Mia and Leo, with the documents written out below."""
import io
import os
import struct
import sys
import zipfile

from cryptography.hazmat.primitives import hashes
from cryptography.hazmat.primitives.ciphers.aead import AESGCM
from cryptography.hazmat.primitives.kdf.pbkdf2 import PBKDF2HMAC
from cryptography.hazmat.primitives.kdf.scrypt import Scrypt

CHILDREN = [
    ("Mia", '<?xml version="1.0"?>\n<Child><Values isMusicEnabled="0" /><Stickers><S n="cat" /></Stickers></Child>\n'),
    ("Leo", '<?xml version="1.0"?>\n<Child><Values isSoundEnabled="1" /></Child>\n'),
]


def main():
    output, passphrase, kdf = sys.argv[1], sys.argv[2].encode("utf-8"), sys.argv[3]
    salt, nonce = os.urandom(16), os.urandom(12)
    if kdf == "scrypt":
        kind, params = 1, (10, 8, 1)
        key = Scrypt(salt=salt, length=32, n=2**10, r=8, p=1).derive(passphrase)
    else:
        kind, params = 2, (1000, 0, 0)
        key = PBKDF2HMAC(algorithm=hashes.SHA256(), length=32, salt=salt, iterations=1000).derive(passphrase)
    header = b"WBBACKUP" + struct.pack(">BB3I", 1, kind, *params) + salt + nonce
    assert len(header) == 50

    archive = io.BytesIO()
    with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED) as z:
        entries = "".join(
            f'<child name="{name}" file="children/{i}.xml" />' for i, (name, _) in enumerate(CHILDREN))
        z.writestr("manifest.xml", f'<backup format="1" app="golden" date="2026-12-31 10:00:00">{entries}</backup>')
        for i, (_, document) in enumerate(CHILDREN):
            z.writestr(f"children/{i}.xml", document)

    sealed = AESGCM(key).encrypt(nonce, archive.getvalue(), header)
    with open(output, "wb") as out:
        out.write(header + sealed)


main()
