#pragma once
// The program's secondary windows, one factory each, kept with the GUI workspace so that every
// window reaches them and none keeps another's pointer. The main window installs the makers,
// since the hooks it gives them lead back to it.

#include "gui/desktop/WindowFactory.h"

namespace quorvex
{

class THelpForm;
class TOptionsForm;
class TSearchForm;
class TTipsForm;
class TUserListForm;

struct TWindowFactories {
    TWindowFactory<TSearchForm> Search;
    TWindowFactory<TUserListForm> UserList;
    TWindowFactory<THelpForm> Help;
    TWindowFactory<TTipsForm> Tips;
    TWindowFactory<TOptionsForm> Options;
};

} // namespace quorvex
