#!/usr/bin/env python3
# Digests for tests/platform/basic/Sha256Test.cpp, by Python's hashlib.
# Content of length n: byte k is (k * 131 + k // 7) mod 256.
import hashlib


def content(n):
    return bytes((k * 131 + k // 7) % 256 for k in range(n))


cases = [("", b""), ("abc", b"abc"),
         ("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
          b"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")]
for text, data in cases:
    print('{"%s", "%s"},' % (text, hashlib.sha256(data).hexdigest()))
for n in [1, 55, 56, 63, 64, 65, 119, 120, 127, 128, 1000, 65536 + 17, 3 * 1048576 + 5]:
    print("{%d, \"%s\"}," % (n, hashlib.sha256(content(n)).hexdigest()))
