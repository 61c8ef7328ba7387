// Fuzz target: any file content reads as a record or as "no usable history", a record survives
// encoding, and an update at any time keeps the counters consistent.

#include "core/history.h"
#include "support/fakeclock.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    const std::optional<TLaunchRecord> record = DecodeLaunchRecord(bytes);
    if (!record) {
        if (size >= kLaunchRecordSize)
            std::abort();
        return 0;
    }
    if (EncodeLaunchRecord(*record) != bytes.substr(0, kLaunchRecordSize))
        std::abort();
    std::int64_t now = 0;
    if (size >= kLaunchRecordSize + 8)
        std::memcpy(&now, data + kLaunchRecordSize, 8);
    now %= 400LL * 365 * 86400; // within the range the C library can convert
    const FakeClock clock(now);
    const TLaunchRecord next = UpdateLaunchRecord(*record, now, clock);
    if (next.count != record->count + 1 || next.dayMax < record->dayMax ||
        next.firstTime != record->firstTime || next.reserved != record->reserved ||
        EncodeLaunchRecord(next).size() != kLaunchRecordSize)
        std::abort();
    return 0;
}
