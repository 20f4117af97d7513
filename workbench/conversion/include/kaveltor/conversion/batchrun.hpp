// Converting one input file of a batch run into its open output.
#pragma once

#include <string>

#include "kaveltor/conversion/converters.hpp"
#include "kaveltor/conversion/paragraphs.hpp"

namespace kv::conversion {

enum class ConversionType : int { Devanagari = 0, Transliteration = 1, Combined = 2 };

// The steps of the loop that belong to the batch window: progress, the stop
// test and, for the combined type, reading a block (on the main thread).
class BatchFileSteps {
public:
    virtual ~BatchFileSteps() = default;
    virtual void StepFileProgress() {}
    virtual bool StopRequested() { return false; }
    virtual std::string ReadCombinedBlock(CombinedBlockReader &blocks) { return blocks.DoReadCombinedBlock(); }
};

// Converts the lines of reader with the batch converter of the type, from a
// closed passage. Lines (Devanagari, transliteration) are converted as read;
// the combined type converts paragraphs and reads two more blocks after the
// one during whose reading the input came to its end. A stop request is
// tested after each line or block. Returns true when a stop ended the loop.
bool ConvertInputFile(LineReader &reader, ConversionType type, BatchConverter &converter, BatchFileSteps &steps);

} // namespace kv::conversion
