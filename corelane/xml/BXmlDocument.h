#pragma once

#include "corelane/Export.h"
#include "corelane/xml/BXmlElement.h"
#include "corelane/xml/BXmlNode.h"

#include <memory>
#include <windows.h>

class TiXmlDocument;

/// An XML document: UTF-8 inside and in its files, UTF-16 at this interface. Loading and `CreateNew` replace the
/// tree, and with it every node that a handle refers to. A text nested more than 256 elements deep does not load.
class CORELANE_API BXmlDocument
{
public:
    BXmlDocument();
    BXmlDocument(const BXmlDocument&) = delete;
    BXmlDocument& operator=(const BXmlDocument&) = delete;
    virtual ~BXmlDocument();

    /// On failure `GetLastError` tells why. A file that exists but cannot be opened also shows a warning box.
    bool Load(const wchar_t* path);

    /// Parses terminated UTF-8 text. Leaves `GetLastError` as it is.
    bool LoadStream(const char* text);

    /// `Load` when the file exists; otherwise creates it empty and starts a new document, as `CreateNew` does.
    bool EnsureLoad(const wchar_t* path, const wchar_t* rootName);

    /// Starts over with a declaration and an empty root, which it returns.
    BXmlElement CreateNew(const wchar_t* rootName);

    BXmlElement GetRootElement() const;

    /// Follows a path that starts with the root's name, such as "/Glyphs/Glyph". The first slash is optional.
    /// The root alone cannot be selected: use `GetRootElement`.
    BXmlNode SelectSingleNode(const wchar_t* path) const;

    /// Creates what is missing of such a path and returns its last element; null when the root has another name.
    BXmlElement EnsureElementPath(const wchar_t* path);

    /// Writes the document indented, with CR LF line ends and a declaration. On failure `GetLastError` tells why;
    /// a file that cannot be opened also shows a warning box.
    bool Save(const wchar_t* path);

    /// What `Save` writes, without a terminator, in a movable block that the caller frees. Null on failure and for
    /// an empty document.
    HGLOBAL SaveToGlobal();

    /// Why the last `Load`, `EnsureLoad` or `Save` failed; "" after a success.
    const wchar_t* GetLastError() const;

private:
    static constexpr int kErrorCapacity = 1024;

    bool _Fail(const BString& message);
    bool _FailWithWarning(const BString& message);

    wchar_t m_error[kErrorCapacity] = {};
    std::unique_ptr<TiXmlDocument> m_document;
};
