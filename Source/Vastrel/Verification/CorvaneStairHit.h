// Whether a trace hit belongs to a stair: the hit actor's name, else the hit component's name, else the name of
// the component's static mesh holds "Stair" or "Step" in any case. A missing object's name is "None".
#pragma once

struct FHitResult;

bool IsStairHit(const FHitResult& Hit);
