/*
 * Converts one input file line by line for Devanagari or transliteration, or block by block for
 * combined output, passing each call's returned English-mode flag into the next; returns true only
 * when a stop was requested.
 */
#include "kaveltor/conversion/batchrun.hpp"

namespace kv::conversion {

bool ConvertInputFile(LineReader &reader, ConversionType type, BatchConverter &converter, BatchFileSteps &steps)
{
    bool englishMode = false;
    if (type != ConversionType::Combined) {
        std::string line;
        while (!reader.AtEnd()) {
            reader.ReadLine(line);
            steps.StepFileProgress();
            englishMode = type == ConversionType::Devanagari ? converter.BatchConvertDevanagari(line, englishMode)
                                                             : converter.BatchConvertTransliteration(line, englishMode);
            if (steps.StopRequested())
                return true;
        }
        return false;
    }
    CombinedBlockReader blocks(reader);
    bool eofSeen = false;
    bool lastRound = false;
    // The loop runs one more round after the round that first finds the reader at its end, so the
    // line the block reader holds ahead is still converted.
    do {
        if (eofSeen)
            lastRound = true;
        if (reader.AtEnd())
            eofSeen = true;
        const std::string block = steps.ReadCombinedBlock(blocks);
        steps.StepFileProgress();
        englishMode = converter.BatchConvertCombined(block, englishMode);
        if (steps.StopRequested())
            return true;
    } while (!lastRound);
    return false;
}

} // namespace kv::conversion
