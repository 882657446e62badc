#pragma once
// Umbrella header of the thin menu page components.
#include "shell/main_menu_page.h"
#include "shell/no_connection_page.h"
#include "shell/politics_page.h"
#include "shell/return_button.h"
#include "shell/settings_page.h"
