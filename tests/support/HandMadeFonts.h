#pragma once

// Small PostScript fonts, put together from the formats with nothing of the library's.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// The Type 1 cipher; `key` is 55665 for eexec and 4330 for a charstring.
std::string Encrypt(const std::string& plain, std::uint32_t key);
std::string Decrypt(std::string_view cipher, std::uint32_t key);

/// The programs of the glyphs of a PFB font, by name, as `MakeCharString` takes them: "0 500 hsbw endchar".
std::map<std::string, std::string> ReadPfbCharStrings(std::string_view pfb);

/// The segments of a PFB font, joined by their kind: the clear text before the encrypted part, and after it.
struct PfbParts
{
    std::string clearText;
    std::string encrypted;
    std::string trailer;
};
PfbParts ReadPfbParts(std::string_view pfb);

/// Gets at a piece of a font before that is encrypted, and gives what is to stand in its place.
using Tamper = std::function<std::string(std::string)>;

/// A PFB font whose decrypted eexec part has been through `tamperWithPrivateText`, in one segment of each kind.
std::string TamperedPfb(std::string_view pfb, const Tamper& tamperWithPrivateText);

/// A charstring such as "0 500 hsbw endchar", encoded and, unless `lenIV` is negative, encrypted.
std::string MakeCharString(const std::string& program, int lenIV = 4, const Tamper& tamper = std::identity());

/// A CIDFont "Sample-CID" (Sample-Boxes-3) of five boxes, in two font dictionaries.
///
/// | CID | dictionary | advance | box             | horizontal stem | vertical stem                  |
/// |-----|------------|---------|-----------------|-----------------|--------------------------------|
/// | 0   | 0, lenIV 1 | 500     | 50 0 450 700    |                 |                                |
/// | 1   | 0          | 600     | 100 0 500 100   | 0 100           | 100 500                        |
/// | 2   | 1, lenIV 4 | 700     | 20 -50 320 550  | -50 550         | 20 320, from a subroutine      |
/// | 3   | 0          | 800     | 0 200 800 300   | 200 300         |                                |
/// | 4   | 1          | 1000    | 300 0 700 900   |                 | 300 700                        |
///
/// CIDs 2 and 3 draw through their dictionary's subroutines. The CIDMap does not start the binary part.
std::string SampleCIDFont(const Tamper& charStrings = std::identity());

/// The CMap "Sample-H" for that font: 0041 and 0042 give CIDs 1 and 2, 8140 and 8141 give 3 and 4. Lines end in CR LF.
std::string SampleCMap();

/// The rearranged font "Sample-Mixed": 0001 to 0004 are those CIDs of "Sample-CID", and 0100 to 0102 are the codes 65
/// to 67 of "Sample-Type1".
std::string SampleRearrangedFont();

/// A Type 1 font "Sample-Type1" of the given glyphs.
struct HandMadeType1
{
    std::string encoding = "/Encoding StandardEncoding def\n";
    int lenIV = 4;
    std::string readCommand = "RD";
    std::vector<std::pair<int, std::string>> subroutines;    ///< Index and program, in the order of the file.
    std::vector<std::pair<std::string, std::string>> glyphs; ///< Name and program.
    Tamper tamperWithCharString = std::identity();
    Tamper tamperWithPrivateText = std::identity();
    Tamper tamperWithClearText = std::identity(); ///< up to and with "currentfile eexec"

    /// Cuts the encrypted part into segments of that length.
    std::string Pfb(std::size_t segmentLength = 0x10000) const;
    std::string Pfa() const;

    /// A PFA whose encrypted part is not in hexadecimal.
    std::string Binary() const;
};

/// Has ".notdef" and the boxes "A", "B" and "C", of advances 500, 600, 700 and 800, at the codes 65 to 67 of an
/// encoding of its own. "A" has the stems 0 100 and 100 500.
HandMadeType1 SampleType1Font();
