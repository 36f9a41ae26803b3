// Lists of pointers and string lists read from files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/classes/List.h"
#include "platform/classes/Strings.h"
#include "testing/WorkFolder.h"

namespace {
using ::testing::HasSubstr;

TEST(List, KeepsPointersInOrderAndOwnsNone) {
    int a = 1, b = 2, c = 3;
    auto* list = new TList;
    EXPECT_EQ(list->Add(&a), 0);
    EXPECT_EQ(list->Add(&b), 1);
    EXPECT_EQ(list->Add(&c), 2);
    // Null is stored like any other entry: the count stays at three and the neighbours keep their
    // places.
    list->SetItems(1, nullptr);
    EXPECT_EQ(list->Items(1), nullptr);
    EXPECT_EQ(list->IndexOf(&c), 2);
    // Everything behind the deleted entry moves down by one, so the null goes from 1 to 0 and &c
    // from 2 to 1.
    list->Delete(0);
    EXPECT_EQ(list->Items(0), nullptr);
    EXPECT_EQ(list->Items(1), &c);
    list->Clear();
    EXPECT_EQ(list->Count(), 0);
    delete list;
    EXPECT_EQ(a + b + c, 6);  // what the list held is untouched
}

TEST(List, AnIndexOutsideIsRefused) {
    TList list;
    int a = 0;
    list.Add(&a);
    // With one entry only index 0 is valid; 1 equals Count() and is the first index past the end.
    for (int index : {-1, 1, 5}) {
        EXPECT_THAT([&] { list.Items(index); }, ::testing::ThrowsMessage<EListError>(HasSubstr("out of bounds")));
        EXPECT_THROW(list.SetItems(index, &a), EListError);
        EXPECT_THROW(list.Delete(index), EListError);
    }
    EXPECT_EQ(list.Count(), 1);
}

TEST(StringsFromFile, ReadsTheLinesOfEitherLineBreak) {
    WorkFolder folder;
    // Binary mode writes the mixed line breaks exactly as given.
    std::ofstream("names.txt", std::ios::binary) << "one\r\ntwo\nthree";
    TStrings lines;
    int changes = 0;
    lines.OnChange = [&](TObject*) { ++changes; };
    lines.LoadFromFile("names.txt");
    EXPECT_EQ(lines.Text(), "one\ntwo\nthree\n");
    // SetText fills the list directly and notifies once at the end, not once per line.
    EXPECT_EQ(changes, 1);
}

TEST(StringsFromFile, AMissingFileIsNamedAndTheLinesStay) {
    WorkFolder folder;
    TStrings lines;
    lines.Add("kept");
    // The read throws before SetText gets to clear the list.
    EXPECT_THAT([&] { lines.LoadFromFile("absent.txt"); },
                ::testing::ThrowsMessage<EFOpenError>(HasSubstr("\"absent.txt\"")));
    EXPECT_EQ(lines.Text(), "kept\n");
}
}  // namespace
