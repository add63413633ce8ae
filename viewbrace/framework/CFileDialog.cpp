#include "viewbrace/framework/CFileDialog.h"

#include <cderr.h>

namespace
{
constexpr DWORD kPathCapacity = 32768;

// The system shows the new style only to those who ask for none of these.
constexpr DWORD kOldStyleFlags = OFN_ENABLEHOOK | OFN_ENABLETEMPLATE | OFN_ENABLETEMPLATEHANDLE;

/// The system wants each part terminated, and an empty part at the end.
std::wstring ToSystemFilter(const BString& filter)
{
    std::wstring parts(filter.View());
    std::ranges::replace(parts, L'|', L'\0');
    return parts + L'\0';
}
} // namespace

CFileDialog::CFileDialog(bool open, const wchar_t* defaultExtension, const wchar_t* fileName, DWORD flags,
                         const wchar_t* filter, CWnd* parent)
    : m_open(open), m_defaultExtension(defaultExtension), m_filter(ToSystemFilter(filter)), m_path(kPathCapacity, L'\0')
{
    BString(fileName).View().copy(m_path.data(), kPathCapacity - 1);

    m_ofn.lStructSize = sizeof m_ofn;
    m_ofn.hwndOwner = parent ? parent->m_hWnd : GetActiveWindow();
    m_ofn.lpstrFilter = filter && *filter ? m_filter.c_str() : nullptr;
    m_ofn.lpstrFile = m_path.data();
    m_ofn.nMaxFile = kPathCapacity;
    m_ofn.lpstrDefExt = m_defaultExtension.GetString();
    m_ofn.Flags = (flags | OFN_EXPLORER) & ~kOldStyleFlags;
}

int CFileDialog::DoModal()
{
    if (_Show())
        return IDOK;
    if (CommDlgExtendedError() != FNERR_INVALIDFILENAME)
        return IDCANCEL;

    // The dialog did not come up, because the proposed name is none that a file can have.
    m_path.front() = L'\0';
    return _Show() ? IDOK : IDCANCEL;
}

BString CFileDialog::GetPathName() const
{
    // Several files come as their folder and then their names, each terminated.
    BString path(m_path.c_str());
    if (m_ofn.nFileOffset > path.Length())
        path.CombinePath(m_path.c_str() + m_ofn.nFileOffset);
    return path;
}

bool CFileDialog::_Show()
{
    return m_open ? GetOpenFileNameW(&m_ofn) : GetSaveFileNameW(&m_ofn);
}
