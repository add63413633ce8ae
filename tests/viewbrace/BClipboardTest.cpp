/*
 * Exercises BClipboard against the real system clipboard, which all processes share. The fixture
 * waits until nobody holds the clipboard and clears it before each test. The helpers build global
 * memory blocks and bitmaps to put in, and read back raw bytes or pixels to compare. The tests
 * cover single operations, several under one lock, text decoding, a clipboard held by another
 * window, window copies and the OLE data object.
 */
#include "tests/support/Canvas.h"
#include "tests/viewbrace/TestWindows.h"

#include <cstring>
#include <ole2.h>

namespace
{
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// The block has no terminator beyond `bytes`. It belongs to the caller until `SetObject` takes it.
HGLOBAL NewBlock(std::string_view bytes)
{
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(LockedGlobal(block).Data(), bytes.data(), bytes.size());
    return block;
}

// A format that is not there gives an empty string. The lock on the block ends with the `if`,
// before the handle is released.
std::string ClipboardBytes(UINT format)
{
    void* handle = BClipboard::GetObjectW(format);
    std::string bytes;
    if (const LockedGlobal block(handle); block)
        bytes.assign(reinterpret_cast<char*>(block.Data()), block.Size());
    BClipboard::ReleaseObject(handle);
    return bytes;
}

/// Under Wine the bridge to the display's selections opens the clipboard for a moment after it changes. An operation
/// meanwhile finds it held and, as it should, does nothing; so each step waits until nobody holds it.
void WaitUntilFree()
{
    // Gives up after about two seconds without failing; the test's own expectations then show the
    // trouble.
    for (int tries = 0; tries < 400; ++tries)
    {
        if (OpenClipboard(nullptr))
        {
            CloseClipboard();
            return;
        }
        Sleep(5);
    }
}

class Clipboard : public testing::Test
{
protected:
    Clipboard()
    {
        WaitUntilFree();
        // The pair leaves the clipboard empty, which the first test counts on when it expects
        // neither text nor bitmap.
        BClipboard::Lock();
        BClipboard::Unlock();
    }
    // A failed ASSERT can leave a test between its Lock and Unlock; this keeps the lock from
    // reaching the next test.
    ~Clipboard() override { BClipboard::Unlock(); }

    /// 3 by 2 pixels: blue, with a red top left corner.
    UniqueBitmap NewPicture() const
    {
        // Made for the screen, not for the memory DC: a new memory DC holds a monochrome bitmap,
        // and a compatible one would lose the colours.
        UniqueBitmap bitmap(CreateCompatibleBitmap(screen, 3, 2));
        const UniqueDC dc(CreateCompatibleDC(screen));
        const ScopedSelect selected(dc.get(), bitmap.get());
        // Counts row by row, the order of `picture`: pixel 4 lies at (1, 1).
        for (int pixel = 0; pixel < 6; ++pixel)
            SetPixel(dc.get(), pixel % 3, pixel / 3, pixel == 0 ? kRed : kBlue);
        return bitmap;
    }

    std::vector<COLORREF> PastedPixels() const
    {
        const UniqueBitmap bitmap(BClipboard::GetBitmap(screen));
        BITMAP size{};
        // Without a bitmap on the clipboard this fails, and the empty result differs from
        // `picture`.
        if (!GetObjectW(bitmap.get(), sizeof size, &size))
            return {};
        const UniqueDC dc(CreateCompatibleDC(screen));
        const ScopedSelect selected(dc.get(), bitmap.get());
        const Canvas canvas(size.bmWidth, size.bmHeight);
        BitBlt(canvas.Dc(), 0, 0, size.bmWidth, size.bmHeight, dc.get(), 0, 0, SRCCOPY);
        return canvas.Pixels();
    }

    const WindowDC screen;
    const UINT privateFormat = RegisterClipboardFormatW(L"Viewbrace test");
    const std::vector<COLORREF> picture{kRed, kBlue, kBlue, kBlue, kBlue, kBlue};
};

TEST_F(Clipboard, TextAndBitmapsReplaceEachOtherButAnObjectIsAdded)
{
    EXPECT_FALSE(BClipboard::IncludeText());
    EXPECT_EQ(BClipboard::GetText().GetString(), nullptr);
    EXPECT_EQ(BClipboard::GetBitmap(screen), nullptr);

    BClipboard::SetText(L"\x3042 \x20AC");
    WaitUntilFree();
    BClipboard::SetObject(privateFormat, NewBlock("contours"));
    WaitUntilFree();
    EXPECT_TRUE(BClipboard::IncludeText());
    EXPECT_STREQ(BClipboard::GetText(), L"\x3042 \x20AC");
    EXPECT_EQ(ClipboardBytes(privateFormat), "contours");

    WaitUntilFree();
    // Unlike `SetObject` above, this drops all earlier content, the private format included.
    BClipboard::SetBitmap(screen, NewPicture().get());
    WaitUntilFree();
    EXPECT_EQ(PastedPixels(), picture);
    EXPECT_FALSE(BClipboard::IncludeText());
    EXPECT_FALSE(BClipboard::IncludeFormat(privateFormat));

    WaitUntilFree();
    BClipboard::SetText(nullptr);
    WaitUntilFree();
    // A null text is stored as an empty one: two zero bytes, the terminator of a UTF-16 string.
    EXPECT_EQ(ClipboardBytes(CF_UNICODETEXT), std::string(2, '\0'));
    EXPECT_FALSE(BClipboard::IncludeFormat(CF_DIB));
    // Emptying works only while the clipboard is open, so a false result shows that it is closed.
    EXPECT_FALSE(BClipboard::Clear()) << "every operation has closed it again";
}

TEST_F(Clipboard, OneLockHoldsSeveralFormatsAndOutlastsReading)
{
    BClipboard::Lock();
    EXPECT_TRUE(BClipboard::m_bLocked);
    BClipboard::SetText(L"Aring");
    EXPECT_STREQ(BClipboard::GetText(), L"Aring");
    // Under the lock the bitmap joins the text and does not replace it, as the reads after
    // `Unlock` show.
    BClipboard::SetBitmap(screen, NewPicture().get());
    // Reads a missing format on purpose: the release that follows must leave the clipboard open
    // for the next `SetObject`.
    EXPECT_EQ(ClipboardBytes(privateFormat), "");
    BClipboard::SetObject(privateFormat, NewBlock("contours"));
    BClipboard::Unlock();

    EXPECT_STREQ(BClipboard::GetText(), L"Aring");
    EXPECT_EQ(PastedPixels(), picture);
    EXPECT_EQ(ClipboardBytes(privateFormat), "contours");

    // `GetObjectW` keeps the clipboard open until `ReleaseObject`, which is why `Clear` succeeds
    // in between.
    void* handle = BClipboard::GetObjectW(privateFormat);
    EXPECT_TRUE(BClipboard::Clear());
    BClipboard::ReleaseObject(handle);
    EXPECT_EQ(CountClipboardFormats(), 0);
}

TEST_F(Clipboard, TextIsReadAsAnsiAndNoFurtherThanItsBlock)
{
    // The lengths are explicit where the bytes contain zeros, at which a plain literal would end.
    // The first case has no terminator, so the block's size must end the text; in the second the
    // terminator hides the B. Byte 0x80 is the euro sign in the ANSI code page 1252, and 0xE9 must
    // come out as that page has it even when marked as OEM text.
    const struct
    {
        UINT format;
        std::string_view bytes;
        const wchar_t* text;
    } cases[] = {
        {CF_UNICODETEXT, {"A\0B\0", 4}, L"AB"},
        {CF_UNICODETEXT, {"A\0\0\0B\0", 6}, L"A"},
        {CF_TEXT, "5\x80", L"5\x20AC"},
        {CF_OEMTEXT, "\xE9t\xE9", L"\xE9t\xE9"},
    };
    for (const auto& c : cases)
    {
        // Until the clipboard is closed, the system makes no other format from this one. It may terminate a text
        // that it is given, so the bytes go in afterwards, in front of others that must not be read.
        BClipboard::Lock();
        BClipboard::SetObject(c.format, NewBlock(std::string(16, 'x')));
        // Shrinks the block in place of the 16 filler bytes, so its size matches the case. The
        // handle may be used here because the lock is still held.
        const HGLOBAL block = GlobalReAlloc(BClipboard::GetObjectW(c.format), c.bytes.size(), GMEM_MOVEABLE);
        std::memcpy(LockedGlobal(block).Data(), c.bytes.data(), c.bytes.size());
        EXPECT_TRUE(BClipboard::IncludeText());
        EXPECT_STREQ(BClipboard::GetText(), c.text);
        BClipboard::Unlock();
    }
}

TEST_F(Clipboard, WhileAnotherWindowHoldsItNothingChangesAndNothingLeaks)
{
    BClipboard::SetText(L"before");
    const Popup<> holder, other;
    ASSERT_TRUE(OpenClipboard(holder.m_hWnd));

    BClipboard::Lock();
    // `Lock` fails quietly; the flag is the only sign of it.
    EXPECT_FALSE(BClipboard::m_bLocked);
    BClipboard::SetText(L"after");
    EXPECT_EQ(BClipboard::GetText().GetString(), nullptr);
    EXPECT_EQ(BClipboard::GetObjectW(CF_UNICODETEXT), nullptr);

    const HGLOBAL block = NewBlock("contours");
    BClipboard::SetObject(privateFormat, block);
    // An invalid handle means that the block is gone: `SetObject` frees what it could not hand
    // over.
    EXPECT_EQ(GlobalFlags(block), GMEM_INVALID_HANDLE);
    for (const UINT kept : {CF_PRIVATEFIRST, CF_PRIVATELAST, CF_GDIOBJFIRST, CF_GDIOBJLAST})
    {
        // The system would not free a handle of these ranges either: it stays the caller's.
        const HGLOBAL own = NewBlock("own");
        BClipboard::SetObject(kept, own);
        EXPECT_NE(GlobalFlags(own), GMEM_INVALID_HANDLE) << kept;
        GlobalFree(own);
    }
    BClipboard::CopyWndToClipboard(other.m_hWnd); // fills the system's cache of device contexts
    const int gdiObjects = CountGdiObjects();
    // `release` gives up ownership, so the unchanged count below proves that the refused bitmap
    // was deleted.
    BClipboard::SetObject(CF_BITMAP, NewPicture().release());
    BClipboard::CopyWndToClipboard(other.m_hWnd);
    EXPECT_EQ(CountGdiObjects(), gdiObjects);

    EXPECT_TRUE(CloseClipboard());
    // The refused calls neither emptied the clipboard nor replaced its text.
    EXPECT_STREQ(BClipboard::GetText(), L"before");
}

TEST_F(Clipboard, AWindowIsCopiedAsItLooks)
{
    BClipboard::SetText(L"before");
    const Popup<> window({3, 2});
    BxAlphaRect(WindowDC(window.m_hWnd), {0, 0, 3, 2}, kBlue);
    SetPixel(WindowDC(window.m_hWnd), 0, 0, kRed);
    BClipboard::CopyWndToClipboard(window.m_hWnd);
    // The copied window itself becomes the owner, not some helper window.
    EXPECT_EQ(GetClipboardOwner(), window.m_hWnd);
    EXPECT_FALSE(BClipboard::IncludeText());
    EXPECT_EQ(PastedPixels(), picture);
}

TEST_F(Clipboard, TheDataObjectOffersWhatWasSet)
{
    // `GetDataObject` is not public in BClipboard; the using-declaration opens it for this test.
    struct Host : BClipboard
    {
        using BClipboard::GetDataObject;
    };
    BClipboard::SetText(L"Aring");

    ASSERT_EQ(OleInitialize(nullptr), S_OK);
    IDataObject* object = Host::GetDataObject(3, 50);
    ASSERT_NE(object, nullptr);
    FORMATETC text{CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    // Asks only whether the format is on offer; no data is transferred, so there is no medium to
    // free.
    EXPECT_EQ(object->QueryGetData(&text), S_OK);
    // The object must go before OLE is shut down.
    object->Release();
    OleUninitialize();
}
} // namespace
