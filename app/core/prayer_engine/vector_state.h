#pragma once

// The engine's arithmetic is SSE code calling the maths library's sine and cosine (VEX-encoded on
// processors with FMA). When code run earlier in the process used the 256-bit AVX registers and
// returned without VZEROUPPER (hand-written vector code in some library's initialiser does), the
// upper halves stay "dirty", and on many Intel cores every later SSE instruction then pays a
// state transition or a merge with those halves: the engine ran ten times slower inside the
// program than alone. The engine cannot know which library did it, so it clears the upper halves
// itself where a computation starts. A no-op on processors without AVX and off x86-64.
namespace solar {

void clearUpperVectorState();

// Whether the upper halves are dirty now (XGETBV 1's AVX bit); false where it cannot be read.
// For diagnostics and benchmarks.
bool upperVectorStateDirty();

}  // namespace solar
