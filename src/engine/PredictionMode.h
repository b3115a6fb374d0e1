#pragma once

namespace belmora::engine {

// Whim is option Option4 "気まぐれモード"; narrowing is Option6 "データ絞込モード".
enum class PredictionMode { Whim, Narrowing };

} // namespace belmora::engine
