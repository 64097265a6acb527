#include "engine/GlobalVariables.h"

namespace Global_Variables {

bool bError = false;
std::string errTitle;
std::string errMsg;

double scrScale = 0.3;
Rgb colorDsp;
Rgb colorBkgnd;
Rgb colorFrm;

bool bOFF = false;
bool bPrint = false;
bool bWinTape = false;
bool bWinMem = false;
bool buUpEvent = false;

std::string AppFolder;
const std::string appName = "Zavik-T5R Velluna";
// The help page's address, once the shell has put the page in place (a
// local file: the program ships its own help).
std::string appWebPage;

void Reset() {
    bError = false;
    errTitle.clear();
    errMsg.clear();
    scrScale = 0.3;
    colorDsp = colorBkgnd = colorFrm = Rgb{};
    bOFF = bPrint = bWinTape = bWinMem = buUpEvent = false;
    AppFolder.clear();
}

}  // namespace Global_Variables
