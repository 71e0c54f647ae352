// Stored value names of the grid enumerations.
#include <gtest/gtest.h>

#include "grid/util/GridEnumNames.h"
#include "grid/util/GridEvents.h"  // compiled here so the event types stay well-formed

using namespace grid;

// Pins the stored names of the grid enumerations to their ordinals, in both directions and for bad
// input. A name's place in the list is its value, so inserting or reordering entries breaks these
// tests. Lookup ignores case, as EDNORMAL shows.
TEST(GridVocabulary, StoredEditorNamesReadBackAsTheirOrdinals)
{
    EXPECT_EQ(NameToEnum<TEditorType>("edQuillGridDropDown"), 38);
    EXPECT_EQ(NameToEnum<TEditorType>("edNone"), 27);
    EXPECT_EQ(NameToEnum<TEditorType>("EDNORMAL"), edNormal);
    EXPECT_EQ(EnumToName(edFloatUnitEditBtn), "edFloatUnitEditBtn");
    EXPECT_EQ(EnumNames<TEditorType>().size(), 42u);
}

TEST(GridVocabulary, EveryNameRoundTrips)
{
    // The argument only lets the compiler deduce Enum; its value is unused, so one enumerator
    // stands for its whole type.
    const auto roundTrips = []<class Enum>(Enum) {
        const auto names = EnumNames<Enum>();
        for (std::size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(static_cast<std::size_t>(NameToEnum<Enum>(names[i])), i) << names[i];
    };
    roundTrips(edNormal);
    roundTrips(cbTop);
    roundTrips(ssAutomatic);
    roundTrips(acNONE);
    roundTrips(ssDefault);
    roundTrips(dfText);
    EXPECT_EQ(EnumToName(ssAlphaNumericNoCase), "ssAlphaNumericNoCase");
    EXPECT_EQ(EnumToName(ssOffice2007), "ssOffice2007");
    EXPECT_EQ(EnumToName(acSTDDEV), "acSTDDEV");
}

TEST(GridVocabulary, UnknownNamesAndValuesAreRefused)
{
    EXPECT_THROW(NameToEnum<TEditorType>("edSomethingElse"), EConvertError);
    EXPECT_THROW(NameToEnum<TSortStyle>("ssDefault"), EConvertError);  // a selection style, not a sort style
    EXPECT_THROW(NameToEnum<TVAlignment>(""), EConvertError);
    // The 42 editor names cover 0 to 41, which makes 42 the first value without a name.
    EXPECT_THROW(EnumToName(static_cast<TEditorType>(42)), EConvertError);
}
