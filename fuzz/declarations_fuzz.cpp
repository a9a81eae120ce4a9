// Names, declarations and item lists: the text as a list of names, as variable and table
// declarations on an empty store, and as input, output and call lists on a store of a few names.

#include "fuzz/contracts.h"
#include "tests/trainer/statements/statement_fixture.h"
#include "trainer/expr/names.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = fuzz::Text(data, size);
    RecordingSink sink;

    QString names = text;
    CheckNameList(names, sink);
    FUZZ_CHECK(fuzz::Errors(sink) <= 1);

    ValueStore declared;
    sink.clear();
    DeclareVariables(text, declared, sink);
    FUZZ_CHECK(fuzz::Errors(sink) <= 1);
    sink.clear();
    DeclareTables(text, declared, sink);
    FUZZ_CHECK(fuzz::Errors(sink) <= 2);
    fuzz::CheckStore(declared);

    Trainer t;
    TrainerContext& c = t.context;
    for (const bool constants : {false, true}) {
        t.sink.clear();
        const ItemList list = ParseItemList(text, constants, c.Store, t.sink).Items;
        FUZZ_CHECK(fuzz::Errors(t.sink) <= 1);
        fuzz::CheckList(list, c.Store);
        FUZZ_CHECK(constants || list.Consts.Count == 0);
    }
    t.sink.clear();
    const std::optional<ItemList> listed = AnalyseIOList(c, text);
    FUZZ_CHECK(fuzz::Errors(t.sink) <= 2);
    if (listed) {
        fuzz::CheckList(*listed, c.Store);
        for (int i = 1; i <= listed->List.Count; ++i)
            FormatOutputItem(c, listed->List.Items[i]);
    }
    fuzz::CheckStore(c.Store);
    return 0;
}
