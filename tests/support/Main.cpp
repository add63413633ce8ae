#include "tests/support/Files.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);

    // Test programs run side by side; with a temporary folder each, a test can tell what the library left there.
    const ScratchFolder temporaries;
    _wputenv_s(L"TMP", temporaries.Path().c_str());
    _wputenv_s(L"TEMP", temporaries.Path().c_str());
    return RUN_ALL_TESTS();
}
