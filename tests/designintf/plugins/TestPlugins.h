// Shared pieces of the test design packages: a widget class and a component editor.
#pragma once

#include "platform/controls/StdCtrls.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/designintf/DesignIntf.h"

#define QOR_TEST_EXPORT extern "C" __attribute__((visibility("default")))
