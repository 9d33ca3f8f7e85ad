#pragma once
// Two-Level Segregated Fit pool over one caller-owned region; the control structure sits at the
// start of the region. Blocks are 4-byte aligned with a 4-byte header, 12 bytes at least and below
// 2^30 bytes. Free-list links are 32-bit offsets from the region start, so the control structure and
// block headers keep the same sizes whatever the pointer width. Not locked.
#include <cstddef>

typedef void* TlsfPool;
// Called for every block of a pool in address order.
typedef void (*TlsfWalker)(void* ptr, size_t size, bool used, void* user);

// Null (with a message on standard output) when the region size is out of bounds.
TlsfPool tlsf_create_with_pool(void* memory, size_t bytes);
void* tlsf_malloc(TlsfPool pool, size_t size);
void tlsf_free(TlsfPool pool, void* ptr);
// Null (the block stays valid) when it cannot be grown; size 0 frees the block.
void* tlsf_realloc(TlsfPool pool, void* ptr, size_t size);
size_t tlsf_block_size(const void* ptr);
// The number of inconsistencies found.
int tlsf_check(TlsfPool pool);
// Without a walker every block is printed.
void tlsf_walk_pool(TlsfPool pool, TlsfWalker walker, void* user);
size_t tlsf_size();
size_t tlsf_pool_overhead();
