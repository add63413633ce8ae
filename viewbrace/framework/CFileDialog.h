#pragma once

#include "corelane/strings/BString.h"
#include "viewbrace/framework/CWnd.h"

#include <commdlg.h>
#include <string>

/// The system's dialog for opening or saving a file, in the style that came with Vista.
class VIEWBRACE_API CFileDialog
{
public:
    /// Any text and the parent may be null. `flags` are OFN_ flags; those for hooks and templates are ignored.
    /// The filter reads "Fonts|*.ttf;*.otf|All files|*.*||".
    CFileDialog(bool open, const wchar_t* defaultExtension, const wchar_t* fileName, DWORD flags, const wchar_t* filter,
                CWnd* parent);
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;

    /// IDOK or IDCANCEL.
    int DoModal();

    /// After IDOK: the chosen file, or the first of several.
    BString GetPathName() const;

    /// For further settings before `DoModal`, and further results after it.
    OPENFILENAMEW m_ofn{};

private:
    bool _Show();

    bool m_open;
    BString m_defaultExtension;
    std::wstring m_filter;
    std::wstring m_path;
};
