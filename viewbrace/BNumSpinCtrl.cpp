#include "viewbrace/BNumSpinCtrl.h"

#include "corelane/geometry/Rounding.h"
#include "corelane/strings/BString.h"

#include <cmath>
#include <cwchar>
#include <iterator>

namespace
{
constexpr int kDecimal = 10;
constexpr int kMaxTextLength = 255;
} // namespace

IMPLEMENT_DYNAMIC(BNumSpinCtrl, CSpinButtonCtrl)

BEGIN_MESSAGE_MAP(BNumSpinCtrl, CSpinButtonCtrl)
    ON_NOTIFY_REFLECT(UDN_DELTAPOS, OnDeltaPos)
END_MESSAGE_MAP()

BNumSpinCtrl::BNumSpinCtrl() = default;

const wchar_t* BNumSpinCtrl::GetFormat() const
{
    return m_szFormat;
}

void BNumSpinCtrl::SetFormat(const wchar_t* format)
{
    const size_t length = BString(format).View().copy(m_szFormat, std::size(m_szFormat) - 1);
    m_szFormat[length] = L'\0';
}

double BNumSpinCtrl::GetDelta()
{
    return m_dDelta;
}

void BNumSpinCtrl::SetDelta(double delta)
{
    m_dDelta = delta;
}

void BNumSpinCtrl::GetRange(double& minimum, double& maximum) const
{
    minimum = m_dMin;
    maximum = m_dMax;
}

void BNumSpinCtrl::SetRange(double a, double b)
{
    m_dMin = std::min(a, b);
    m_dMax = std::max(a, b);
}

double BNumSpinCtrl::GetPos()
{
    const HWND buddy = GetBuddy();
    if (!buddy)
        return 0.0;
    wchar_t text[kMaxTextLength + 1] = {};
    GetWindowTextW(buddy, text, std::size(text));
    return GetFormatData(text);
}

void BNumSpinCtrl::SetPos(double value)
{
    _Show(value);
}

double BNumSpinCtrl::GetFormatData(const wchar_t* text) const
{
    const int base = GetBase();
    const double value = base == kDecimal ? std::wcstod(text, nullptr) : std::wcstoul(text, nullptr, base);
    // The run-time accepts "nan", which no limit would hold.
    return _Clamp(std::isnan(value) ? 0.0 : value);
}

void BNumSpinCtrl::OnDeltaPos(NMHDR* header, LRESULT* result)
{
    // The control's own range runs downwards, so that the upper arrow reports a negative step.
    if (GetBuddy())
        _Show(GetPos() - reinterpret_cast<const NMUPDOWN*>(header)->iDelta * m_dDelta);
    if (const HWND parent = GetParent(m_hWnd))
        SendMessageW(parent, kStepMessage, GetDlgCtrlID(m_hWnd), reinterpret_cast<LPARAM>(header));
    *result = 0;
}

double BNumSpinCtrl::_Clamp(double value) const
{
    return std::min(std::max(value, m_dMin), m_dMax);
}

void BNumSpinCtrl::_Show(double value)
{
    const HWND buddy = GetBuddy();
    if (!buddy)
        return;
    const double shown = _Clamp(value);
    const BString text = GetBase() == kDecimal ? BString::FormatS(m_szFormat, shown)
                                               : BString::FormatS(m_szFormat, TruncateToInt(shown));
    SetWindowTextW(buddy, text.Substring(0, kMaxTextLength).cx_str());
}
