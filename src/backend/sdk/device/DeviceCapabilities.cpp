/*
 * Builds one flat JSON report from two sets of facts, the machine's and the graphics', which are
 * merged key by key.
 */
#include "backend/sdk/device/DeviceCapabilities.h"

#include "data/logs/LogManager.h"
#include "host/Device.h"

namespace NimbCore {
namespace {

engine::Json Describe(const host::DeviceFacts& device) {
  return {
      {"Model", device.model},
      {"Type", device.type},
      {"OS", device.operatingSystem},
      {"SystemMemory", device.memoryMegabytes},
      {"ProcessorType", device.processorType},
      {"ProcessorCount", device.processorCount},
      {"ProcessorFrequency", device.processorMegahertz},
  };
}

engine::Json Describe(const host::GraphicsFacts& graphics) {
  // The name and version share one text, as "Name (3.2)". SupportsStencil holds a number of bits,
  // while entries such as SupportsShadows come from has or is facts.
  return {
      {"GraphicDevice", fmt::format("{} ({})", graphics.name, graphics.version)},
      {"GraphicMemory", graphics.memoryMegabytes},
      {"MaxTextureSize", graphics.maxTextureSize},
      {"GraphicShaderLevel", graphics.shaderLevel},
      {"SupportsGraphicsMultiThreading", graphics.isMultiThreaded},
      {"SupportsComputeShaders", graphics.hasComputeShaders},
      {"Supports3DTextures", graphics.has3DTextures},
      {"SupportsShadows", graphics.hasShadows},
      {"SupportsStencil", graphics.stencilBits},
      {"NPOTSupport", graphics.nonPowerOfTwoSupport},
      {"TextureCompressionSupport", engine::ToTree(graphics.renderTargetFormats)},
      {"TextureSupport", engine::ToTree(graphics.textureFormats)},
  };
}

}  // namespace

engine::Json DeviceCapabilities::GetDeviceCapabilities() {
  // Taken outside the try: an exception here reaches the caller, since without these facts there
  // is no report to give.
  engine::Json report = Describe(host::Device::Get().Facts());
  try {
    // The graphics part is built whole before update touches the report. If it throws, the report
    // still holds just the machine's entries. The two parts share no key, so neither overwrites
    // the other.
    report.update(Describe(host::Device::Get().GetGraphics()));
  } catch (const std::exception&) {
    quimbrell::LogManager::sendLogErrorEvent("Cant recive info!");
  }
  return report;
}

}  // namespace NimbCore
