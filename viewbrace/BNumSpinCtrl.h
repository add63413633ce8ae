#pragma once

#include "viewbrace/framework/Controls.h"

/// An up-down control that steps a floating-point value, which lives in its buddy's text. Leave the control's own
/// range and position as they are, and do not give it UDS_SETBUDDYINT.
class VIEWBRACE_API BNumSpinCtrl : public CSpinButtonCtrl
{
    DECLARE_DYNAMIC(BNumSpinCtrl)

    /// Sent to the parent after every step, with the control's identifier in wParam and the NMUPDOWN in lParam.
    static constexpr UINT kStepMessage = WM_USER + 207;

    BNumSpinCtrl();

    /// A printf format for a double or, when the base is not 10, for an int. It is cut to 31 characters.
    const wchar_t* GetFormat() const;
    void SetFormat(const wchar_t* format);

    /// The step of one click.
    virtual double GetDelta();
    virtual void SetDelta(double delta);

    virtual void GetRange(double& minimum, double& maximum) const;
    /// The limits may come in either order.
    virtual void SetRange(double a, double b);

    /// The buddy's value, kept within the range. Without a buddy it is 0, and setting it does nothing.
    virtual double GetPos();
    virtual void SetPos(double value);

    DECLARE_MESSAGE_MAP()

    /// The value of a text in the control's base, kept within the range. What is no number counts as 0.
    virtual double GetFormatData(const wchar_t* text) const;

    void OnDeltaPos(NMHDR* header, LRESULT* result);

    double m_dMin = 0.0;
    double m_dMax = 32767.0;
    double m_dDelta = 0.5;
    wchar_t m_szFormat[32] = L"%.02f";

private:
    double _Clamp(double value) const;
    void _Show(double value);
};
