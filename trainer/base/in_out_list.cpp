/*
 * Appends to a fixed array, raising Count before the store so that items start at index 1.
 */
#include "trainer/base/in_out_list.h"

#include "trainer/base/capacity_message.h"

bool AppendItem(InOutList& list, const InOutElem& item, MessageSink& sink)
{
    if (list.Count >= MaxListItems) {
        sink.error(CapacityMessage("элементов списка", MaxListItems));
        return false;
    }
    list.Items[++list.Count] = item;
    return true;
}
