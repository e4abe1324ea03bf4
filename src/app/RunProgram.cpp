#include "app/RunProgram.h"

#include "platform/StartWindow.h"

int RunProgram()
{
    if (!platform::ShowStartWindow("Quillane 图书借阅管理"))
        return 1;
    return platform::RunMessageLoop();
}
