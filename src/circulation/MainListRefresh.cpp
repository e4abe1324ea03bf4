#include "circulation/MainListRefresh.h"

// The main window's loan mode is not part of this build yet: until it is, the desk's own
// lists are the only ones refreshed.
void ShowAllLoansOnTablePage() {}

void ShowAllLoansOnMainList() {}
