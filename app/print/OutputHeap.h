#pragma once

// Output jobs allocate and free large buffers for every label: Qt's PDF
// engine (PDF export, and driver printing, which goes to CUPS as PDF) takes
// two 10 MiB buffers to compress each page, and command jobs make a colour
// picture a label. With glibc's defaults those buffers are mapped and unmapped
// again, or the thread's heap handed back to the system and faulted in again,
// on every page, which cost more than drawing the label. Once the first job
// starts, buffers below 16 MiB come from the heap and up to 32 MiB of free
// heap is kept for the next label.
class OutputHeap
{
public:
    // Idempotent; any thread.
    static void keepLargeBuffers();
};
