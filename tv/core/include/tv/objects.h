// Points and rectangles in screen cells.
#pragma once

#include <algorithm>
#include <cstdint>

// Trivial on purpose, so that it can sit in the event record's union: write
// TPoint{} (or give both coordinates) for a zeroed point.
struct TPoint {
    int16_t X;
    int16_t Y;

    friend bool operator==(TPoint a, TPoint b) { return a.X == b.X && a.Y == b.Y; }
    friend bool operator!=(TPoint a, TPoint b) { return !(a == b); }
    friend TPoint operator+(TPoint a, TPoint b) { return {int16_t(a.X + b.X), int16_t(a.Y + b.Y)}; }
    friend TPoint operator-(TPoint a, TPoint b) { return {int16_t(a.X - b.X), int16_t(a.Y - b.Y)}; }
};

// A is the top-left corner; B is one past the bottom-right corner, so a
// rectangle with A == B covers no cell.
struct TRect {
    TPoint A;
    TPoint B;

    TRect() : A{0, 0}, B{0, 0} {}
    TRect(int ax, int ay, int bx, int by) { Assign(ax, ay, bx, by); }
    TRect(TPoint a, TPoint b) : A(a), B(b) {}

    void Assign(int ax, int ay, int bx, int by) {
        A = {int16_t(ax), int16_t(ay)};
        B = {int16_t(bx), int16_t(by)};
    }
    void Move(int dx, int dy) {
        A.X = int16_t(A.X + dx);
        A.Y = int16_t(A.Y + dy);
        B.X = int16_t(B.X + dx);
        B.Y = int16_t(B.Y + dy);
    }
    void Grow(int dx, int dy) {
        A.X = int16_t(A.X - dx);
        A.Y = int16_t(A.Y - dy);
        B.X = int16_t(B.X + dx);
        B.Y = int16_t(B.Y + dy);
    }
    // Leaves the common part; an empty result keeps its corners clipped so that
    // Empty() is true.
    void Intersect(const TRect& r) {
        A.X = std::max(A.X, r.A.X);
        A.Y = std::max(A.Y, r.A.Y);
        B.X = std::min(B.X, r.B.X);
        B.Y = std::min(B.Y, r.B.Y);
    }
    // Grows to the smallest rectangle covering both.
    void Union(const TRect& r) {
        A.X = std::min(A.X, r.A.X);
        A.Y = std::min(A.Y, r.A.Y);
        B.X = std::max(B.X, r.B.X);
        B.Y = std::max(B.Y, r.B.Y);
    }
    bool Contains(TPoint p) const { return p.X >= A.X && p.X < B.X && p.Y >= A.Y && p.Y < B.Y; }
    bool Equals(const TRect& r) const { return A == r.A && B == r.B; }
    bool Empty() const { return A.X >= B.X || A.Y >= B.Y; }

    friend bool operator==(const TRect& a, const TRect& b) { return a.Equals(b); }
    friend bool operator!=(const TRect& a, const TRect& b) { return !a.Equals(b); }
};
