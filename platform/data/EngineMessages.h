#pragma once
// The engine's own messages, one text per kind of refusal, and the entries
// of an engine error's list built from them.
#include "platform/data/DBError.h"

// The engine's message for a category, its detail put in where the text has a place for it.
TDBError EngineMessage(TDBErrorCategory category, const String& detail = {});
// The driver's own message and result code.
TDBError NativeMessage(int code, const String& text);
// Where in the statement it failed: line and character, counted from 1, of
// the byte offset; an offset outside the text means its end.
TDBError PositionMessage(const String& statement, int offset);

// Throws an engine error whose list holds that one message.
[[noreturn]] void ThrowEngineError(TDBErrorCategory category, const String& detail);
