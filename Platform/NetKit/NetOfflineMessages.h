#pragma once
// Datagrams outside any connection, seen by the peer before ENet parses a datagram: the
// unconnected ping and its pong. Each is an 8-byte magic and the pinger's 64-bit clock (big-endian),
// which the pong echoes, so the pinger learns the round trip.
#include <cstddef>
#include <cstdint>

const size_t kNetOfflineMessageSize = 16;

void WriteUnconnectedPing(uint8_t (&out)[kNetOfflineMessageSize], uint64_t time);
void WriteUnconnectedPong(uint8_t (&out)[kNetOfflineMessageSize], uint64_t echoedTime);
bool ReadUnconnectedPing(const uint8_t* data, size_t length, uint64_t& time);
bool ReadUnconnectedPong(const uint8_t* data, size_t length, uint64_t& echoedTime);
