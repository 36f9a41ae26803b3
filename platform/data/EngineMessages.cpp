/*
 * Builds the entries of an engine error's list. A category is looked up in a constant table of
 * texts and the detail takes the place of the text's marker; a driver's code and text pass through
 * unchanged; a byte offset in a statement becomes a line and a character. ThrowEngineError wraps a
 * single category message into an exception. The functions keep no state, so they may be called in
 * any order.
 */
#include "platform/data/EngineMessages.h"

namespace {
struct CategoryText {
    TDBErrorCategory Category;
    const char* Text;  // %s takes the detail
};

const CategoryText kTexts[] = {
    {ecGeneral, "Ошибка базы данных: %s"},
    {ecUnknownAlias, "Неизвестный псевдоним базы данных: %s"},
    {ecAliasFile, "Не удаётся прочитать файл псевдонимов: %s"},
    {ecMissingDatabase, "Файл базы данных не найден: %s"},
    {ecCannotOpen, "Не удаётся открыть базу данных: %s"},
    {ecNotADatabase, "Файл не является базой данных: %s"},
    {ecUnknownTable, "Таблица не найдена: %s"},
    {ecUnknownField, "Неизвестное поле: %s"},
    {ecSyntax, "Ошибка в тексте запроса SQL"},
    {ecMultipleStatements, "Запрос должен состоять из одной команды SQL"},
    {ecNoValue, "Нет значения для параметра %s"},
    {ecRequiredField, "Поле %s должно иметь значение"},
    {ecKeyViolation, "Нарушение уникальности ключа: %s"},
    {ecConstraint, "Нарушено ограничение целостности: %s"},
    {ecLocked, "База данных занята другим процессом: %s"},
    {ecReadOnly, "База данных доступна только для чтения: %s"},
    {ecUnknownDataSource, "Источник данных ODBC не описан: %s"},
    {ecMissingDriver, "Не найден файл драйвера ODBC: %s"},
    {ecPasswordInAlias,
     "Пароль в файле псевдонимов не допускается: %s. Укажите его в файле паролей libpq (~/.pgpass) или "
     "входите без пароля (peer)"},
    {ecRecordChanged, "Запись изменена или удалена другим пользователем: %s"},
    {ecPosition, "Строка %d, позиция %d запроса"},
};

const char* TextOf(TDBErrorCategory category) {
    for (const CategoryText& t : kTexts)
        if (t.Category == category) return t.Text;
    // A category without a row in the table still gives a message: the detail alone.
    return "%s";
}

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

TDBError EngineMessage(TDBErrorCategory category, const String& detail) {
    String text = TextOf(category);
    // Plain replacement, not Format, so a percent sign inside the detail stays as it is. A text
    // without a marker, such as that of ecSyntax, drops the detail.
    if (auto at = text.find("%s"); at != String::npos) text.replace(at, 2, detail);
    return {category, 0, text, -1};
}

TDBError NativeMessage(int code, const String& text) { return {ecNative, code, text, -1}; }

TDBError PositionMessage(const String& statement, int offset) {
    // Without an offset: just after the last character that is not a blank.
    const size_t written = statement.find_last_not_of(" \t\r\n");
    const size_t end = offset < 0 || static_cast<size_t>(offset) > statement.size()
                           ? (written == String::npos ? 0 : written + 1)
                           : static_cast<size_t>(offset);
    int line = 1, column = 1;
    for (size_t i = 0; i < end; ++i) {
        if (statement[i] == '\n') {
            ++line;
            column = 1;
        } else if (!IsContinuationByte(statement[i])) {
            // A letter of several bytes moves the position once, on its first byte.
            ++column;
        }
    }
    return {ecPosition, 0, Format(TextOf(ecPosition), line, column), static_cast<int>(end)};
}

void ThrowEngineError(TDBErrorCategory category, const String& detail) {
    throw EDBEngineError({EngineMessage(category, detail)});
}
