/*
 * Moves a TinyXML tree between files, memory and handles. Loading gathers the text, checks its
 * nesting and only then parses it into a new document that replaces the old one. Saving goes
 * through a C stream, and the copy in global memory is read back from a temporary file. The file
 * methods share one error buffer, cleared on entry and filled on failure.
 */
#include "corelane/xml/BXmlDocument.h"

#include "corelane/files/BFile.h"
#include "corelane/files/FileFunctions.h"
#include "corelane/strings/TextAlgorithms.h"
#include "corelane/system/Handles.h"
#include "corelane/system/MessageBoxes.h"
#include "corelane/system/SystemError.h"
#include "corelane/xml/XmlNesting.h"
#include "corelane/xml/XmlPath.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <tinyxml.h>

namespace
{

constexpr wchar_t kMissingFile[] = L"The configuration file '%s' does not exist.";
constexpr wchar_t kOpenFailed[] = L"Open the configuration file '%s' failed: %s";
constexpr wchar_t kWriteFailed[] = L"Write the file '%s' failed: %s";

constexpr size_t kLongestUtf8Sequence = 4;

/// The parser calls itself for each level, and a few thousand overflow the stack.
constexpr int kMaxNesting = 256;

TiXmlDeclaration MakeDeclaration()
{
    return {"1.0", "UTF-8", ""};
}

void EnsureDeclaration(TiXmlDocument& document)
{
    // An empty document has no first child and so stays without a declaration.
    TiXmlNode* first = document.FirstChild();
    if (first && !first->ToDeclaration())
        document.InsertBeforeChild(first, MakeDeclaration());
}

UniqueFile Open(const wchar_t* path, const wchar_t* mode)
{
    return UniqueFile(_wfopen(path ? path : L"", mode));
}

/// To be called straight after the failure, while the thread's last error still tells of it.
BString DescribeFailure(const wchar_t* format, const wchar_t* path)
{
    const BString reason = BxGetLastError();
    return BString::FormatS(format, path ? path : L"", reason.cx_str());
}

std::optional<std::string> ReadBytes(const wchar_t* path)
{
    const UniqueFile file = Open(path, L"rb");
    if (!file)
        return std::nullopt;

    std::string bytes;
    char block[BUFSIZ];
    while (const size_t count = std::fread(block, 1, sizeof block, file.get()))
        bytes.append(block, count);
    // A read error ends the loop just as the end of the file does; without this test a file read
    // in part would pass for a whole one.
    if (std::ferror(file.get()))
        return std::nullopt;
    return bytes;
}

/// XML reads both CR LF and a lone CR as LF.
std::string NormaliseLineEnds(std::string_view text)
{
    std::string result;
    result.reserve(text.size() + kLongestUtf8Sequence);
    char previous = '\0';
    for (const char c : text)
    {
        // `previous` keeps the raw character, so a CR becomes the LF and the LF right after it is
        // dropped: a CR LF CR b gives a LF LF b.
        if (c != '\n' || previous != '\r')
            result.push_back(c == '\r' ? '\n' : c);
        previous = c;
    }
    return result;
}

std::unique_ptr<TiXmlDocument> Parse(std::string text, TiXmlEncoding encoding)
{
    // The parser steps over a whole UTF-8 sequence, so one that is cut short takes it past a single terminator.
    text.append(kLongestUtf8Sequence, '\0');

    auto document = std::make_unique<TiXmlDocument>();
    // The check comes before the parser can recurse. 256 levels are still parsed; 257 leave an
    // empty document with its error set, which callers see like a parse error.
    if (MeasureXmlNesting(text) > kMaxNesting)
        document->SetError(TiXmlBase::TIXML_ERROR_PARSING_ELEMENT, nullptr, nullptr, encoding);
    else
        document->Parse(text.c_str(), nullptr, encoding);
    return document;
}

HGLOBAL CopyToGlobal(std::string_view bytes)
{
    UniqueGlobal block(GlobalAlloc(GMEM_MOVEABLE, bytes.size()));
    const LockedGlobal locked(block.get());
    if (!locked)
        return nullptr;

    std::ranges::copy(bytes, locked.Data());
    return block.release();
}

} // namespace

// `m_document` is never null: it is set here and later only replaced by another new document, so
// the methods use it untested.
BXmlDocument::BXmlDocument() : m_document(std::make_unique<TiXmlDocument>()) {}

BXmlDocument::~BXmlDocument() = default;

const wchar_t* BXmlDocument::GetLastError() const
{
    return m_error;
}

bool BXmlDocument::_Fail(const BString& message)
{
    strings::CopyCut(message.View(), m_error, kErrorCapacity);
    return false;
}

bool BXmlDocument::_FailWithWarning(const BString& message)
{
    _Fail(message);
    WarningBox(nullptr, L"%s", m_error);
    return false;
}

bool BXmlDocument::Load(const wchar_t* path)
{
    m_error[0] = L'\0';
    if (!FileExists(path))
        return _Fail(BString::FormatS(kMissingFile, path ? path : L""));

    const auto bytes = ReadBytes(path);
    // A failure up to here keeps the old tree, whereas a parse error below has already replaced
    // it.
    if (!bytes)
        return _FailWithWarning(DescribeFailure(kOpenFailed, path));

    m_document = Parse(NormaliseLineEnds(*bytes), TIXML_ENCODING_UNKNOWN);
    return !m_document->Error() || _Fail(BString(m_document->ErrorDesc()));
}

bool BXmlDocument::LoadStream(const char* text)
{
    m_document = Parse(text ? text : "", TIXML_ENCODING_UTF8);
    return !m_document->Error();
}

bool BXmlDocument::EnsureLoad(const wchar_t* path, const wchar_t* rootName)
{
    if (FileExists(path))
        return Load(path);

    m_error[0] = L'\0';
    // Opening for writing creates the file and shows at once whether that is possible. The new
    // document reaches it only with a later `Save`.
    if (!Open(path, L"wb"))
        return _FailWithWarning(DescribeFailure(kOpenFailed, path));

    CreateNew(rootName);
    return true;
}

BXmlElement BXmlDocument::CreateNew(const wchar_t* rootName)
{
    BXmlElement root(rootName);
    m_document = std::make_unique<TiXmlDocument>();
    m_document->InsertEndChild(MakeDeclaration());
    // The handle gives its node to the tree but still refers to it, so it can be returned. With an
    // empty name the document holds just the declaration.
    BXmlNode(m_document.get()).AppendChild(root);
    return root;
}

BXmlElement BXmlDocument::GetRootElement() const
{
    return BXmlElement(m_document->RootElement());
}

BXmlNode BXmlDocument::SelectSingleNode(const wchar_t* path) const
{
    const auto names = SplitXmlPath(path);
    TiXmlElement* root = m_document->RootElement();
    // The first name is tested against the root and the rest are followed below it: for
    // "/Glyphs/Glyph" the root must be Glyphs, and only Glyph is searched for.
    if (!root || names.empty() || root->ValueStr() != names.front())
        return {};
    return BXmlNode(FollowXmlPath(root, std::span(names).subspan(1)));
}

BXmlElement BXmlDocument::EnsureElementPath(const wchar_t* path)
{
    const auto names = SplitXmlPath(path);
    if (names.empty())
        return {};

    TiXmlElement* element = m_document->RootElement();
    if (!element)
        element = AppendXmlElement(*m_document, names.front());
    if (element->ValueStr() != names.front())
        return {};

    for (const std::string& name : std::span(names).subspan(1))
    {
        // With a root A that holds an empty B, "A/B/C" reuses B and appends C to it.
        TiXmlNode* match = element->FirstChild(name);
        element = match && match->ToElement() ? match->ToElement() : AppendXmlElement(*element, name);
    }
    return BXmlElement(element);
}

bool BXmlDocument::Save(const wchar_t* path)
{
    m_error[0] = L'\0';
    // Text mode turns each LF that TinyXML writes into CR LF.
    UniqueFile file = Open(path, L"wt");
    if (!file)
        return _FailWithWarning(DescribeFailure(kWriteFailed, path));

    EnsureDeclaration(*m_document);

    // A short document reaches the disk only as it is flushed, and a network drive may object later still.
    if (!m_document->SaveFile(file.get()) || std::fflush(file.get()) != 0 || std::fclose(file.release()) != 0)
        return _Fail(DescribeFailure(kWriteFailed, path));
    return true;
}

HGLOBAL BXmlDocument::SaveToGlobal()
{
    const BString temporary = BxGetTempFileName();
    // The bytes are read in binary, so they keep the line ends that `Save` wrote, and they are in
    // memory before the file is deleted.
    const auto bytes = Save(temporary) ? ReadBytes(temporary) : std::nullopt;
    BFile::Delete(temporary, false);
    return bytes && !bytes->empty() ? CopyToGlobal(*bytes) : nullptr;
}
