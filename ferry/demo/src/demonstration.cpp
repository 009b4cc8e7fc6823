#include "demonstration.h"

#include <cstdint>

#include "EXT_DOS/ext_dos.h"
#include "dos_console.h"

namespace ferry {
namespace {

// The amounts are unsigned 16-bit counts and are printed unsigned: free
// memory above 32767 KB must not show as a negative number.
void PrintFree(uint16_t block) {
    Print("Доступно Extended памяти всего: %u К, наибольший блок: %u К\n", unsigned(Total_EXT),
          unsigned(block));
}

// EMS_Open failed: no library function other than EMS_Open may be called now.
void ReportOpenFailure(uint16_t retcod) {
    if (retcod == 1) {
        Print("Драйвер XMS не найден.\n");
    } else {
        Print("Не удалось открыть библиотеку, код: %X\n", unsigned(retcod));
    }
}

}  // namespace

int RunDemonstration() {
    const uint16_t USING = 2;                               // block size in KB
    const uint32_t Byte = 2048;                             // bytes moved each way
    const EMS_FarPtr Arrary_1 = EMS_MK_FP(0xB800, 0x0780);  // row 12, column 0
    const EMS_FarPtr Arrary = EMS_MK_FP(0xB800, 0x0000);    // the top of the screen
    EMS_Handle Handle = 0;
    uint16_t retcod = 0;
    uint16_t Block_EXT = 0;

    retcod = EMS_Open();
    if (retcod != 0) {
        ReportOpenFailure(retcod);
        return 0;
    }
    do {
        Block_EXT = Get_Free_Size();
        Print("Доступно Extended памяти всего: %u К, наибольший блок: %u К, запрошено: %u K.\n\n",
              unsigned(Total_EXT), unsigned(Block_EXT), unsigned(USING));
        Handle = EMS_Alloc(USING);
        if (Handle == 0)
            break;
        retcod = Send_To_Ext(Handle, Arrary_1, Byte);
        if (retcod != 0)
            break;
        Print("Нижняя часть экрана сохранена.\n");
        Block_EXT = Get_Free_Size();
        PrintFree(Block_EXT);
        Print("Strike any key for continue ...\n");
        WaitKey();
        retcod = Send_To_Mem(Handle, Arrary, Byte);
        if (retcod != 0)
            break;
        Print("А теперь она сверху.\n");
    } while (false);

    // End phase.
    if (Handle != 0) {
        retcod = EMS_Free(Handle);
        if (retcod != 0)
            Print("Ошибка при освобождении памяти, код: %X", unsigned(retcod));
    }
    EMS_Close();  // its result is not reported
    Block_EXT = Get_Free_Size();
    PrintFree(Block_EXT);
    return 0;
}

}  // namespace ferry
