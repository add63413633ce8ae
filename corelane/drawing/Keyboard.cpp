#include "corelane/drawing/Keyboard.h"

#include "corelane/strings/BStringBuffer.h"

namespace
{

struct KeyName
{
    unsigned int code;
    const wchar_t* name;
};

constexpr KeyName kNamedKeys[] = {
    {VK_END, L"End"},    {VK_HOME, L"Home"},  {VK_LEFT, L"Left Arrow"}, {VK_RIGHT, L"Right Arrow"},
    {VK_INSERT, L"Ins"}, {VK_DELETE, L"Del"}, {VK_ADD, L"Num +"},       {VK_SUBTRACT, L"Num -"},
};

constexpr KeyName kModifiers[] = {{FCONTROL, L"Ctrl"}, {FSHIFT, L"SHIFT"}, {FALT, L"ALT"}};

void AppendKeyName(BStringBuffer& text, unsigned int key)
{
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        text.Append(static_cast<wchar_t>(key));
    if (key >= VK_F1 && key <= VK_F24)
        text.AppendFormat(L"F%d", key - VK_F1 + 1);
    for (const KeyName& named : kNamedKeys)
    {
        if (named.code == key)
            text.Append(named.name);
    }
}

} // namespace

bool BxContainsFocus(HWND window)
{
    for (HWND focused = GetFocus(); focused; focused = GetParent(focused))
    {
        if (focused == window)
            return true;
    }
    return false;
}

BString BxKeyString(unsigned int virtualKey)
{
    BStringBuffer text;
    AppendKeyName(text, virtualKey);
    return BString(text.GetString());
}

BString BxKeyString(const ACCEL& accelerator)
{
    BStringBuffer text;
    for (const KeyName& modifier : kModifiers)
    {
        if (accelerator.fVirt & modifier.code)
            text.AppendFormat(L"%s+", modifier.name);
    }
    AppendKeyName(text, accelerator.key);
    return BString(text.GetString());
}
