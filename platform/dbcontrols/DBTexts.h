#pragma once
// The texts the data-aware controls show the user.

// Asked before a record is deleted from a grid or a navigator.
inline const char* const kDeleteQuestion = "Удалить запись?";
