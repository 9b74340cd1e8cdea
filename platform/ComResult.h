#pragma once
// Result codes of the add-in library's entry points and objects, with the values the component
// object model gives them, so that a caller reading a code sees the same number on every side.

#include <cstdint>

namespace morvak {

using HRESULT = int32_t;

constexpr HRESULT kResult(uint32_t code)
{
    return static_cast<HRESULT>(code);
}

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = kResult(0x80004001u);
inline constexpr HRESULT E_NOINTERFACE = kResult(0x80004002u);
inline constexpr HRESULT E_POINTER = kResult(0x80004003u);
inline constexpr HRESULT E_FAIL = kResult(0x80004005u);
inline constexpr HRESULT E_UNEXPECTED = kResult(0x8000FFFFu);
inline constexpr HRESULT E_ACCESSDENIED = kResult(0x80070005u);
inline constexpr HRESULT E_OUTOFMEMORY = kResult(0x8007000Eu);
inline constexpr HRESULT E_INVALIDARG = kResult(0x80070057u);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = kResult(0x80040110u);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = kResult(0x80040111u);
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = kResult(0x80020003u);
inline constexpr HRESULT DISP_E_UNKNOWNNAME = kResult(0x80020006u);
inline constexpr HRESULT SELFREG_E_TYPELIB = kResult(0x80040200u);
inline constexpr HRESULT SELFREG_E_CLASS = kResult(0x80040201u);

constexpr bool Succeeded(HRESULT result)
{
    return result >= 0;
}

constexpr bool Failed(HRESULT result)
{
    return result < 0;
}

}  // namespace morvak
