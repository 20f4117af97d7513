// Fuzz target: DevToTranslitString on any bytes.
#include "../backscript/fuzz_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    return kvfuzz::checkExport(DevToTranslitString, data, size);
}
