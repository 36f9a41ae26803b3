/*
 * Joins the non-empty messages of an error list, one to a line, into the exception's text before
 * the list is moved into it.
 */
#include "platform/data/DBError.h"

namespace {
String JoinedMessages(const std::vector<TDBError>& errors) {
    String text;
    for (const TDBError& e : errors) {
        if (e.Message.empty()) continue;
        if (!text.empty()) text += "\n";
        text += e.Message;
    }
    return text;
}
}  // namespace

EDBEngineError::EDBEngineError(std::vector<TDBError> errors)
    : EDatabaseError(JoinedMessages(errors)), errors_(std::move(errors)) {}
