package com.m3839.fcm.sdk;

import java.util.List;
import torvane.test.Calls;

// Stands in for the anti-addiction SDK's configuration: its builder records each call in order.
public class HykbFcmSDKConfig {
    public static class Builder {
        public Builder() { Calls.add("Builder.new"); }

        private Builder record(String call) {
            Calls.add("Builder." + call);
            return this;
        }

        public Builder setNormalPlayTime(float hours) { return record("setNormalPlayTime " + hours); }
        public Builder setHolidayPlayTime(float hours) { return record("setHolidayPlayTime " + hours); }
        public Builder setNightStartTime(String hour) { return record("setNightStartTime " + hour); }
        public Builder setNightEndTime(String hour) { return record("setNightEndTime " + hour); }
        public Builder setDefaultPassword(String password) {
            return record("setDefaultPassword " + password);
        }
        public Builder setContact(String contact) { return record("setContact " + contact); }
        public Builder setHolidayList(List<String> days) {
            return record("setHolidayList " + days.size() + " " + days);
        }
        public Builder setWorkdayList(List<String> days) {
            return record("setWorkdayList " + days.size() + " " + days);
        }

        public HykbFcmSDKConfig build() {
            record("build");
            return new HykbFcmSDKConfig();
        }
    }
}
